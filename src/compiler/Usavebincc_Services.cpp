#include "compiler/Usavebincc_Services.h"

#include "compiler/UEds.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"

#include <stdexcept>

namespace compiler {

void Update_Device_Compile() {
    const shell::TAppState& app = shell::App();
    // Without an active configuration Conf_Dir is the PROJECTS folder itself, and its files
    // are compiled like a configuration's (the Lite model has no other): only a folder without
    // pargen.xml is refused, by the compile itself.
    if (app.Conf_Dir.isEmpty())
        throw std::runtime_error(Compiler_Text(Txt_No_Configuration).toStdString());
    const TCompile_Result r = Compile_And_Write(app.Conf_Dir, shell::Device_Type());
    if (!r.ok) throw std::runtime_error(r.error.toStdString());
}

void Install_Compile_Services() {
    shell::TNeighbour_Services& sv = shell::Neighbour_Services();
    sv.Compile_Banks = &Update_Device_Compile;
    sv.Compile_Banks_CAN = &Update_Device_Compile;
    sv.Compile_Banks_MK64 = nullptr;
    sv.Write_Bank_Files = nullptr;
    sv.Write_Bank_Files_MK64 = nullptr;
    sv.Write_EDS_File = &Write_EDS_File;
}

} // namespace compiler
