// Wrong arguments of the harness commands: a --device-type without a value, with a value that
// is no number or with a number that no model has, or given twice, ends every command that takes
// the option with exit 2 and a message naming the argument, and so does any other option given
// twice or without its value; a configuration folder that is no folder ends the commands that
// read one with exit 1. Nothing is created in either case.
#include "support/Harness_Run.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testing_support::Run_Harness;
using testing_support::TempDir;

// Every command that takes --device-type, with the other arguments it needs (CONF stands for
// the configuration folder, OUT for an output path in the test's folder).
const QStringList Commands[] = {
    {"compile", "CONF"},          {"network", "CONF"},          {"texts", "--program-dir", "CONF"},
    {"write-eds", "CONF", "OUT"}, {"write-gsd", "CONF", "OUT"}, {"write-gsdml", "CONF", "OUT"},
};

QStringList In(const TempDir& dir, QStringList args) {
    for (QString& a : args) {
        if (a == QLatin1String("CONF")) a = dir.File(QStringLiteral("conf"));
        if (a == QLatin1String("OUT")) a = dir.File(QStringLiteral("out"));
    }
    return args;
}

QStringList Entries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// A configuration folder with the communication parameters every command reads.
void Prepare(const TempDir& dir) {
    dir.Write(QStringLiteral("conf/pargen.xml"),
              "<Par_Gen><Profi_ID>1</Profi_ID><Profi_Baud>7</Profi_Baud>"
              "<Profi_NB_IN>10</Profi_NB_IN><Profi_NB_OUT>8</Profi_NB_OUT></Par_Gen>");
}

TEST(HarnessArguments, AWrongDeviceTypeEndsWithCode2NamingIt) {
    struct Case {
        QStringList option; // placed after the command's other arguments
        const char* err;
    };
    const Case cases[] = {
        {{"--device-type", "abc"}, "--device-type \"abc\": not a number\n"},
        {{"--device-type", "2x"}, "--device-type \"2x\": not a number\n"},
        {{"--device-type", ""}, "--device-type \"\": not a number\n"},
        {{"--device-type", "99"}, "--device-type 99: no model has this device type\n"},
        {{"--device-type", "17"}, "--device-type 17: no model has this device type\n"},
        {{"--device-type", "-1"}, "--device-type -1: no model has this device type\n"},
        {{"--device-type"}, "--device-type needs a device type number after it\n"},
        // Given twice: a bad value is named wherever it stands, as when it stands alone.
        {{"--device-type", "2", "--device-type", "abc"}, "--device-type \"abc\": not a number\n"},
        {{"--device-type", "abc", "--device-type", "2"}, "--device-type \"abc\": not a number\n"},
        {{"--device-type", "2", "--device-type", "99"},
         "--device-type 99: no model has this device type\n"},
        {{"--device-type", "2", "--device-type"},
         "--device-type needs a device type number after it\n"},
        {{"--device-type", "2", "--device-type", "2"},
         "--device-type is given 2 times; it may be given once\n"},
    };
    for (const QStringList& command : Commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE((command + c.option).join(' ').toStdString());
            TempDir dir;
            Prepare(dir);
            const auto r = Run_Harness(In(dir, command) + c.option);
            EXPECT_EQ(r.Code, 2);
            EXPECT_EQ(r.Err, QString::fromUtf8(c.err));
            EXPECT_EQ(r.Out, QString());
            EXPECT_EQ(Entries(dir.Path()), QStringList{QStringLiteral("conf")});
            EXPECT_EQ(Entries(dir.File("conf")), QStringList{QStringLiteral("pargen.xml")});
        }
    }
}

TEST(HarnessArguments, AConfigurationFolderThatIsNoFolderEndsWithCode1) {
    const QStringList commands[] = {
        {"compile", "--device-type", "2", "CONF"},
        {"network", "CONF"},
        {"network", "CONF", "--device-type", "7", "--save"},
        {"export-bacnet-map", "CONF", "OUT"},
        {"write-eds", "--device-type", "8", "CONF", "OUT"},
        {"write-gsd", "--device-type", "2", "CONF", "OUT"},
        {"write-gsdml", "--device-type", "6", "CONF", "OUT"},
    };
    for (const bool exists : {false, true}) {
        for (const QStringList& command : commands) {
            TempDir dir;
            if (exists) dir.Write(QStringLiteral("conf"), "<Par_Gen/>");
            const QStringList args = In(dir, command);
            SCOPED_TRACE(args.join(' ').toStdString());
            const auto r = Run_Harness(args);
            EXPECT_EQ(r.Code, 1);
            EXPECT_EQ(r.Err, dir.File("conf") + QStringLiteral(": not a configuration folder\n"));
            EXPECT_EQ(r.Out, QString());
            EXPECT_EQ(Entries(dir.Path()),
                      exists ? QStringList{QStringLiteral("conf")} : QStringList{});
            if (exists) {
                EXPECT_EQ(dir.Read(QStringLiteral("conf")), QByteArray("<Par_Gen/>"));
            }
        }
    }
}

// An option of a value given twice, or without its value, ends the command with exit 2 and a
// message naming the option, before anything is read or written.
TEST(HarnessArguments, AnOptionGivenTwiceOrWithoutItsValueIsNamed) {
    struct Case {
        QStringList args;
        const char* err;
    };
    const Case cases[] = {
        {{"write-gsdml", "--device-type", "6", "CONF", "OUT", "--now", "2024-03-05T10:30", "--now",
          "2024-03-06T10:30"},
         "--now is given 2 times; it may be given once\n"},
        {{"write-gsdml", "--device-type", "6", "CONF", "OUT", "--user-part", "a", "--user-part",
          "b"},
         "--user-part is given 2 times; it may be given once\n"},
        {{"write-gsdml", "--device-type", "6", "CONF", "OUT", "--user-part"},
         "--user-part needs a value after it\n"},
        {{"write-eds", "--device-type", "8", "CONF", "OUT", "--now", "2024-03-05T10:30", "--now",
          "2024-03-05T10:30"},
         "--now is given 2 times; it may be given once\n"},
        {{"write-eds", "--device-type", "8", "CONF", "OUT", "--now"},
         "--now needs a value after it\n"},
        {{"texts", "--program-dir", "CONF", "--program-dir", "CONF"},
         "--program-dir is given 2 times; it may be given once\n"},
        {{"texts", "--program-dir", "CONF", "--language", "English", "--language", "Deutsch"},
         "--language is given 2 times; it may be given once\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Prepare(dir);
        const QStringList args = In(dir, c.args);
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = Run_Harness(args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_EQ(r.Err, QString::fromUtf8(c.err));
        EXPECT_EQ(r.Out, QString());
        EXPECT_EQ(Entries(dir.Path()), QStringList{QStringLiteral("conf")});
        EXPECT_EQ(Entries(dir.File("conf")), QStringList{QStringLiteral("pargen.xml")});
    }
}

} // namespace
