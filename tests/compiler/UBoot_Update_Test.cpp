/*
 * Tests the boot-update helpers: how a choice index and a read-back flag become four option
 * tokens, which updater program and image each device type and port mode select, how an argument
 * list is joined into one parameter line that splits back unchanged, the serial-window run, and
 * the port name shown to the user. Boot_Port_Run returns an optional run, and an empty one means
 * no updater is started. All tests share the fixed program, master and configuration folders
 * declared below, so expected paths are built from them.
 */
#include "compiler/UBootTCP_Update.h"
#include "compiler/UBoot_Update.h"
#include "platform/Program_Runner.h"

#include <gtest/gtest.h>

namespace {

const QString k_program = QStringLiteral("/opt/Plendor Tool");
const QString k_master = QStringLiteral("/opt/Plendor Tool/MASTER");
// The configuration folder holds spaces and embedded double quotes, so a parameter line built from
// it must quote and escape it for Split_Command_Line to give it back as one argument.
const QString k_conf = QStringLiteral("/opt/Plendor Tool/PROJECTS/Plant \"North\" 1");

TEST(BootUpdate, OptionTokensByChoice) {
    struct TCase {
        int index;
        bool readBack;
        QStringList tokens;
    };
    // Index 0 turns on both token pairs, 1 only FW/FR and 2 only PW/PR; a false read-back turns
    // the read tokens FR and PR into NO, so {1, false} gives FW NO NO NO; an index outside 0 to 2
    // gives an empty list.
    const TCase cases[] = {
        {0, true, {"FW", "FR", "PW", "PR"}},
        {0, false, {"FW", "NO", "PW", "NO"}},
        {1, true, {"FW", "FR", "NO", "NO"}},
        {1, false, {"FW", "NO", "NO", "NO"}},
        {2, true, {"NO", "NO", "PW", "PR"}},
        {2, false, {"NO", "NO", "PW", "NO"}},
        {-1, true, {}},
        {3, true, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(compiler::Boot_Option_Tokens(c.index, c.readBack), c.tokens)
            << c.index << " " << c.readBack;
}

TEST(BootUpdate, UpdaterOfEachModeAndDeviceType) {
    struct TCase {
        int type;
        int mode;
        const char* program; // nullptr: nothing is started
        const char* image;
    };
    // Only the three pairs with a program start an updater; the same device type under another
    // mode gives no run. Program and image names need not carry the same number, as the first row
    // shows.
    const TCase cases[] = {
        {5, compiler::Boot_Serial, "Ser_31158_Update.exe", "sim31221.sim"},
        {12, compiler::Boot_USB, "USB_31208_Update.exe", "sim31208.sim"},
        {13, compiler::Boot_USB, "USB_31219_Update.exe", "sim31219.sim"},
        {2, compiler::Boot_Serial, nullptr, nullptr},
        {13, compiler::Boot_Serial, nullptr, nullptr},
        {5, compiler::Boot_USB, nullptr, nullptr},
        {10, compiler::Boot_USB, nullptr, nullptr},
        {13, compiler::Boot_Ethernet, nullptr, nullptr},
    };
    for (const TCase& c : cases) {
        // With 0 and true every run carries all four tokens, the same list Boot_Option_Tokens(0,
        // true) gives.
        const auto run = compiler::Boot_Port_Run(c.type, c.mode, QStringLiteral("/dev/ttyACM0"), 0,
                                                 true, k_program, k_master, k_conf);
        if (!c.program) {
            EXPECT_FALSE(run.has_value()) << c.type << " " << c.mode;
            continue;
        }
        ASSERT_TRUE(run.has_value()) << c.type;
        EXPECT_EQ(run->Program, k_program + "/" + c.program);
        // The order is port, four tokens, image under the master folder, then the configuration's
        // bin folder with its trailing slash.
        EXPECT_EQ(run->Arguments, QStringList({"/dev/ttyACM0", "FW", "FR", "PW", "PR",
                                               k_master + "/" + c.image, k_conf + "/bin/"}));
    }
}

TEST(BootUpdate, ParameterLineSplitsBackIntoTheArgumentsWithTheTrailingSeparator) {
    // A device-namespace port full of backslashes checks that the joined line keeps them.
    const auto run = compiler::Boot_Port_Run(13, compiler::Boot_USB, QStringLiteral("\\\\.\\COM5"),
                                             0, true, k_program, k_master, k_conf);
    ASSERT_TRUE(run.has_value());
    const QString line = compiler::Updater_Parameter_Line(run->Arguments);
    // Plain arguments are joined unquoted; the image path contains a space, so a quote opens right
    // after PR.
    EXPECT_TRUE(line.startsWith(QStringLiteral("\\\\.\\COM5 FW FR PW PR \"")))
        << line.toStdString();
    EXPECT_EQ(plat::Split_Command_Line(line), run->Arguments);
    EXPECT_TRUE(plat::Split_Command_Line(line).last().endsWith(QStringLiteral("/bin/")));
    // A Windows-style folder keeps its backslash too.
    const QStringList windows = {"COM4",
                                 "FW",
                                 "FR",
                                 "PW",
                                 "PR",
                                 "C:\\Plendor\\MASTER\\sim31322.sim",
                                 "C:\\Plendor\\PROJECTS\\Plant 1\\bin\\"};
    // A folder ending in a backslash sits just before the closing quote, and splitting must not
    // read that backslash as escaping the quote.
    EXPECT_EQ(plat::Split_Command_Line(compiler::Updater_Parameter_Line(windows)), windows);
}

TEST(BootUpdate, SerialWindowRun) {
    const compiler::TBoot_Run all =
        compiler::BootSer_Run(QStringLiteral("COM4"), {}, k_program, k_master, k_conf);
    EXPECT_EQ(all.Program, k_program + "/Ser_31322_Update.exe");
    EXPECT_EQ(all.Arguments, QStringList({"COM4", "FW", "FR", "PW", "PR",
                                          k_master + "/sim31322.sim", k_conf + "/bin/"}));
    const compiler::TBoot_Run some = compiler::BootSer_Run(
        QStringLiteral("/dev/ttyS0"), {false, true, true, false}, k_program, k_master, k_conf);
    EXPECT_EQ(some.Arguments.mid(0, 5), QStringList({"/dev/ttyS0", "NO", "FR", "PW", "NO"}));
}

TEST(BootUpdate, PortNamesAreShownWithoutTheDeviceNamespace) {
    // Only the leading device-namespace prefix is removed; names without it are returned
    // unchanged.
    EXPECT_EQ(compiler::Port_Display_Name(QStringLiteral("\\\\.\\COM12")), QStringLiteral("COM12"));
    EXPECT_EQ(compiler::Port_Display_Name(QStringLiteral("/dev/ttyUSB0")),
              QStringLiteral("/dev/ttyUSB0"));
}

} // namespace
