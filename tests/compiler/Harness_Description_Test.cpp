// configurator-harness write-gsd and write-gsdml: exit 0 when the file was written, otherwise a
// non-zero code with the message on stderr and nothing created or replaced.
#include "support/Harness_Run.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testing_support::Run_Harness;
using testing_support::TempDir;

// The 100 input bytes lie inside the 0 to 244 range that the refusal case below violates.
const char* const k_pargen =
    "<Par_Gen><Profi_NB_IN>100</Profi_NB_IN><Profi_NB_OUT>64</Profi_NB_OUT>"
    "<PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC></Par_Gen>";
// One slave at address 7 with two input and three output bytes, which write-gsdml needs; device
// type 2 in write-gsd reads only pargen.xml.
const char* const k_net = "<NETWORK_PROFIBUS><Device><ID>7</ID><Num_Inp>2</Num_Inp><Num_Out>3"
                          "</Num_Out></Device></NETWORK_PROFIBUS>";

TEST(HarnessDescriptionFiles, WriteGsd) {
    TempDir dir;
    dir.Write(QStringLiteral("conf/pargen.xml"), k_pargen);
    const QString out = dir.File(QStringLiteral("gw.gsd"));
    // Arguments are the command, --device-type with its number, the configuration folder and the
    // output file.
    auto r = Run_Harness({"write-gsd", "--device-type", "2", dir.File("conf"), out});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    const QByteArray gsd = dir.Read(QStringLiteral("gw.gsd"));
    // The GSD lines end in CR LF, and the text ends with EndSlotDefinition followed by empty
    // lines.
    EXPECT_TRUE(gsd.contains("\r\nModule=\"DI  (PORT2)    \" 0x42,0x23,0x00,0x02\r\n2\r\n"));
    EXPECT_TRUE(gsd.endsWith("EndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));

    // A refused count: message on stderr, the earlier file untouched, no new file.
    dir.Write(QStringLiteral("conf/pargen.xml"),
              "<Par_Gen><Profi_NB_IN>300</Profi_NB_IN><Profi_NB_OUT>0</Profi_NB_OUT></Par_Gen>");
    // Profi_NB_IN = 300 exits with code 1 and prints the range message on stderr. The earlier
    // gw.gsd keeps its bytes, and a run aimed at a fresh name creates no file.
    r = Run_Harness({"write-gsd", "--device-type", "2", dir.File("conf"), out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "pargen.xml: \"Profi_NB_IN\" is 300; it must lie between 0 and 244.\n");
    EXPECT_EQ(dir.Read(QStringLiteral("gw.gsd")), gsd);
    r = Run_Harness({"write-gsd", "--device-type", "2", dir.File("conf"), dir.File("new.gsd")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(dir.Exists(QStringLiteral("new.gsd")));

    // Without --device-type the command prints the usage text and exits with a non-zero code.
    r = Run_Harness({"write-gsd", dir.File("conf"), out});
    EXPECT_NE(r.Code, 0);
    EXPECT_TRUE(r.Err.startsWith("usage:"));
}

TEST(HarnessDescriptionFiles, WriteGsdmlPrintsThePath) {
    TempDir dir;
    dir.Write(QStringLiteral("conf/pargen.xml"), k_pargen);
    dir.Write(QStringLiteral("conf/Net_Profi.xml"), k_net);
    QDir().mkpath(dir.File(QStringLiteral("out")));
    // The file name is built from the user part and the date taken from --now. The program prints
    // the full path with native separators, followed by a newline.
    auto r = Run_Harness({"write-gsdml", "--device-type", "6", dir.File("conf"), dir.File("out"),
                          "--user-part", "Line2", "--now", "2024-03-05T10:30"});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    const QString name = QStringLiteral("GSDML-V2.31-Korvex-QH31356_Line2-20240305.xml");
    EXPECT_EQ(r.Out, QDir::toNativeSeparators(dir.File("out/" + name)) + "\n");
    const QByteArray doc = dir.Read("out/" + name);
    // The document starts with an XML declaration in iso-8859-1 and a CR LF.
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"));
    EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_7\" ModuleIdentNumber=\"0x00000001\">"));
    EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_D\" ModuleIdentNumber=\"0x00000002\">"));

    // Without --user-part, the name has no underscore part before the date.
    r = Run_Harness({"write-gsdml", "--device-type", "16", dir.File("conf"), dir.File("out"),
                     "--now", "2024-02-26T00:00"});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(dir.Exists("out/GSDML-V2.31-Korvex-QH31237-20240226.xml"));
}

TEST(HarnessDescriptionFiles, WriteGsdmlRefusals) {
    TempDir dir;
    dir.Write(QStringLiteral("conf/pargen.xml"), k_pargen);
    dir.Write(QStringLiteral("conf/Net_Profi.xml"), k_net);
    QDir().mkpath(dir.File(QStringLiteral("out")));
    const QStringList base = {"write-gsdml", "--device-type", "6", dir.File("conf"),
                              dir.File("out")};
    // Each case adds its arguments to base, and err holds the exact stderr text expected.
    struct Case {
        QStringList extra;
        const char* err; // nullptr: the usage text
    };
    const Case cases[] = {
        {{"--user-part", "Line 2"}, "Error! Space (\" \") is not admitted\n"},
        {{"--user-part", "Line-2"}, "Error! Minus (\"-\") is not admitted\n"},
        {{"--user-part", "../../x"},
         "Error! The user part cannot hold a path separator (\"\\\" or \"/\"), \"..\", a "
         "control character or any of : * ? \" < > |\n"},
        {{"--user-part", "a:b"},
         "Error! The user part cannot hold a path separator (\"\\\" or \"/\"), \"..\", a "
         "control character or any of : * ? \" < > |\n"},
        {{"--now", "yesterday"}, nullptr},
    };
    // Every case must exit non-zero. A case with a message must match it exactly; the others must
    // print the usage text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const auto r = Run_Harness(base + c.extra);
        EXPECT_NE(r.Code, 0);
        if (c.err)
            EXPECT_EQ(r.Err, QString::fromLatin1(c.err));
        else
            EXPECT_TRUE(r.Err.startsWith("usage:"));
    }
    // A slave without Num_Out exits with code 1. The slave is named by its position (no. 1), not
    // by its address 7.
    dir.Write(QStringLiteral("conf/Net_Profi.xml"),
              "<NETWORK_PROFIBUS><Device><ID>7</ID><Num_Inp>2</Num_Inp></Device>"
              "</NETWORK_PROFIBUS>");
    const auto r = Run_Harness(base);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "PROFIBUS slave no. 1: the element \"Num_Out\" of Net_Profi.xml is "
                     "missing or holds no valid value.\n");
    // Nothing is written into out, and no stray file appears beside conf in the temporary folder.
    EXPECT_TRUE(QDir(dir.File("out")).isEmpty());
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files).isEmpty());
}

} // namespace
