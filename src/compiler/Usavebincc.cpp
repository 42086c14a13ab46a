// Compile driver: runs the compile steps of the device type in their fixed order, assembles
// the images and writes the bank files.
#include "compiler/Usavebincc.h"

#include "compiler/Usavebincc_BACnet.h"
#include "compiler/Usavebincc_CANopen.h"
#include "compiler/Usavebincc_IEC61850.h"
#include "compiler/Usavebincc_MQTT.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "profibus/U_GSD_Decode.h"

#include <QFileInfo>

namespace compiler {

namespace {

// Device types 14 and 15 give the station table a file of its own, bank1.bin. Their bank.bin then
// holds only the checksummed Par_Gen_Block.
bool Uses_Bank1(int dt) {
    return dt == 14 || dt == 15;
}
// Only types 4, 5 and 10 run Compile_Def_Offset and ship Def_Offset_Map as bank2.bin.
bool Uses_Def_Offset(int dt) {
    return dt == 4 || dt == 5 || dt == 10;
}
// Types 6 and 1006 also get bank1_MK64.bin and bank2_MK64.bin, built by Compile_Banks_MK64 after
// the main compile.
bool Is_MK64(int dt) {
    return dt == 6 || dt == 1006;
}

} // namespace

// The three parameter blocks have a fixed size of Block_Size. When the station table shares
// bank.bin it gets Image_Capacity minus one block, so header plus table still fit one image.
TCompile_State::TCompile_State(const QString& confDir, int deviceType)
    : Conf_Dir(confDir), Device_Type(deviceType),
      Bank_Header(TByte_Writer::Fixed(QStringLiteral("bank.bin"), Block_Size)),
      Par_Gen_Block(TByte_Writer::Fixed(QStringLiteral("bank.bin"), Block_Size)),
      BACnet_Par_Block(TByte_Writer::Fixed(QStringLiteral("bank.bin"), Block_Size)),
      Bank_Buffer(QStringLiteral("bank.bin"), Image_Capacity),
      // The station table follows the 2048-byte block in bank.bin, or fills bank1.bin alone.
      Station_Buffer(Uses_Bank1(deviceType) ? QStringLiteral("bank1.bin")
                                            : QStringLiteral("bank.bin"),
                     Uses_Bank1(deviceType) ? Image_Capacity : Image_Capacity - Block_Size),
      MK64_Par_Buffer(QStringLiteral("bank1_MK64.bin"), MK64_Capacity),
      MK64_Station_Buffer(QStringLiteral("bank2_MK64.bin"), MK64_Capacity),
      Table_Buffer(QStringLiteral("bank2.bin"), Image_Capacity),
      CAN_Buffer(QStringLiteral("bank_can.bin"), Image_Capacity) {}

// Only joins the folder and the name; whether the file exists is checked by the caller.
QString Conf_File(const TCompile_State& s, const QString& name) {
    return plat::Join_Path(s.Conf_Dir, name);
}

// Accepts 0 to 16 and 1006. For example, 1006 passes and 17 is refused before any state is built.
bool Device_Type_Compiled(int dt) {
    return (dt >= 0 && dt <= 16) || dt == 1006;
}

// The order matters: defaults first, then the type's tables read before pargen, then pargen, then
// the tables that depend on it, then the station table, then the image. Types 7, 8 and 13 prepare
// their tables before Read_Pargen_Banks; every other type only zeroes the CANopen counts.
void Compile_Banks(TCompile_State& s) {
    const int dt = s.Device_Type;
    Set_Par_Gen_Defaults(s);
    switch (dt) {
    case 8:
    case 13:
        Read_Profi_Dev_List(s);
        Clear_CANopen_Tables(s);
        Read_CANopen_Access(s);
        Write_CANopen_Tables(s);
        break;
    case 7:
        Set_BACnet_Par_Defaults(s);
        break;
    case 14:
        Set_Par_Gen_Defaults(s);
        Init_IEC61850_Record(s);
        break;
    case 15:
        Set_Par_Gen_Defaults(s);
        Init_MQTT_Record(s);
        break;
    default:
        s.CANopen_Table_Counts.fill(0);
        break;
    }

    // Only the lowest byte of the returned value is kept as the master address.
    const auto master = static_cast<uint8_t>(Read_Pargen_Banks(s));

    if (dt == 7) {
        Compile_BACnet_Tables(s);
    } else if (dt == 14) {
        Read_IEC61850_Variables(s);
        Read_TLS_Known_Cert(s);
        // The word at 60 stays 0 without an NTP text. The table buffer starts with the NTP block
        // and holds the IEC table at 0x88400, the address also recorded at 1512.
        s.Par_Gen_Block.Set_U32(60, s.NTP_Server_Text.isEmpty() ? 0 : 0x88000);
        s.Par_Gen_Block.Set_U32(1512, 0x88400);
        s.Par_Gen_Block.Set_U32(1596, Bank1_Address);
        s.Table_Buffer.Clear();
        Write_NTP_Text_Block(s.NTP_Server_Text, s.Table_Buffer);
        Write_IEC61850_Table(s.IEC61850, 0x88400, s.Table_Buffer);
    } else if (dt == 15) {
        Read_MQTT_Topics(s);
        s.Par_Gen_Block.Set_U32(1424, 0x88000);
        s.Par_Gen_Block.Set_U32(1596, Bank1_Address);
        s.Table_Buffer.Clear();
        Write_MQTT_Table(s.MQTT, 0x88000, s.Table_Buffer);
    }

    // The station table is built after pargen because it needs the master address. The address it
    // starts at depends on the file it lands in.
    s.Station_Buffer.Clear();
    Compile_Profi_Network(s, master, Uses_Bank1(dt) ? Bank1_Block_Base : Bank_Block_Base,
                          s.Station_Buffer);
    if (Uses_Def_Offset(dt)) Compile_Def_Offset(s);

    // For types other than 14, 15 and 7, Bank_Header is copied as it stands; its sum is not stored
    // here.
    s.Bank_Buffer.Clear();
    if (Uses_Bank1(dt)) {
        Store_Block(s.Par_Gen_Block, s.Bank_Buffer);
    } else if (dt == 7) {
        Store_Block(s.BACnet_Par_Block, s.Bank_Buffer);
        s.Bank_Buffer.Put_Bytes(s.Station_Buffer.Data());
    } else {
        s.Bank_Buffer.Put_Bytes(s.Bank_Header.Data());
        s.Bank_Buffer.Put_Bytes(s.Station_Buffer.Data());
    }
}

// This runs after Compile_Banks and rereads pargen.xml over the Par_Gen_Block left by that step.
// The block is checksummed into bank1_MK64.bin before the station table is built from it.
void Compile_Banks_MK64(TCompile_State& s) {
    if (!Is_MK64(s.Device_Type)) return;
    Read_Pargen_MK64(s);
    s.Par_Gen_Block.Set_U32(1596, Bank1_Address);
    s.Par_Gen_Block.Set_U16(52, 10000);
    s.MK64_Par_Buffer.Clear();
    s.MK64_Station_Buffer.Clear();
    Store_Block(s.Par_Gen_Block, s.MK64_Par_Buffer);
    // The master address is the Profi_ID byte at 129 written by Read_Pargen_MK64. The base is
    // Bank1_Address + 2560, since 1596 was just set to Bank1_Address.
    Compile_Profi_Network(s, s.Par_Gen_Block.At(129), s.Par_Gen_Block.Get_U32(1596) + 2560,
                          s.MK64_Station_Buffer);
}

// Push order is the writing order and the order of result.files, with bank.bin always first. The
// bank2.bin sources belong to disjoint type sets, so at most one bank2.bin is added.
void Collect_Bank_Files(TCompile_State& s) {
    const int dt = s.Device_Type;
    s.Files.clear();
    s.Files.push_back({QStringLiteral("bank.bin"), s.Bank_Buffer.Data()});
    if (Uses_Bank1(dt)) s.Files.push_back({QStringLiteral("bank1.bin"), s.Station_Buffer.Data()});
    if (Uses_Def_Offset(dt))
        s.Files.push_back({QStringLiteral("bank2.bin"), s.Def_Offset_Map.Data()});
    if (dt == 7 || dt == 8 || dt == 13 || dt == 14 || dt == 15)
        s.Files.push_back({QStringLiteral("bank2.bin"), s.Table_Buffer.Data()});
    if (dt == 11 || dt == 12)
        s.Files.push_back({QStringLiteral("bank_can.bin"), s.CAN_Buffer.Data()});
    if (Is_MK64(dt)) {
        s.Files.push_back({QStringLiteral("bank1_MK64.bin"), s.MK64_Par_Buffer.Data()});
        s.Files.push_back({QStringLiteral("bank2_MK64.bin"), s.MK64_Station_Buffer.Data()});
    }
}

// `files` is cleared first, so any failure returns it empty. The state is local, so nothing
// carries over between compiles.
TCompile_Result Compile_Images(const QString& confDir, int deviceType,
                               std::vector<TBank_File>& files) {
    files.clear();
    TCompile_Result result;
    if (confDir.isEmpty() || !QFileInfo(confDir).isDir()) {
        result.error = Compiler_Text(Txt_No_Configuration);
        return result;
    }
    if (!Device_Type_Compiled(deviceType)) {
        result.error = Compiler_Text(Txt_Type_Not_Available);
        return result;
    }
    try {
        TCompile_State s(confDir, deviceType);
        if (deviceType == 11 || deviceType == 12)
            Compile_Banks_CAN(s);
        else
            Compile_Banks(s);
        Compile_Banks_MK64(s);
        Collect_Bank_Files(s);
        // `files` is filled only after every step returned; any throw before this point leaves it
        // empty.
        files = std::move(s.Files);
    } catch (const TCompile_Error& e) {
        result.error = e.Text();
        return result;
    } catch (const std::exception& e) {
        result.error = QString::fromLocal8Bit(e.what());
        return result;
    }
    result.ok = true;
    for (const TBank_File& f : files)
        result.files << f.Name;
    return result;
}

TCompile_Result Write_Bank_Files(const QString& confDir, const std::vector<TBank_File>& files) {
    TCompile_Result result;
    // The whole set is exchanged at once: bin holds either the old or the new set, never a
    // mix, also when the compile is killed part-way. Bank files are owner-only.
    QList<plat::TNamed_File> set;
    for (const TBank_File& f : files)
        set.append({f.Name, f.Data});
    QString why;
    if (!plat::Write_Files_Together(plat::Join_Path(confDir, QStringLiteral("bin")), set,
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner, &why)) {
        result.error = Compiler_Text(Txt_Cannot_Write).arg(why);
        return result;
    }
    // Names are reported only once the whole set was written.
    for (const TBank_File& f : files)
        result.files << f.Name;
    result.ok = true;
    return result;
}

// When the compile fails, its message is returned and bin is not touched.
TCompile_Result Compile_And_Write(const QString& confDir, int deviceType) {
    std::vector<TBank_File> files;
    TCompile_Result compiled = Compile_Images(confDir, deviceType, files);
    if (!compiled.ok) return compiled;
    return Write_Bank_Files(confDir, files);
}

} // namespace compiler
