/*
 * Turns a device type and the update window's choices into what an Ethernet updater needs: a
 * command-line argument list for a model-specific updater, or an XML job document for the shared
 * one. Ethernet_Updater decides which kind a type gets. Updater_Arguments returns an empty list
 * for job-file types, and Build_Ethernet_Job returns a null document for command-line types, so
 * callers branch on the updater first. Job settings pass through TJob and TOperation into
 * Job_Document, which adds every fixed element, and Save_Ethernet_Job writes the result into the
 * program folder. The quoting helpers form a parameter line that splits back into the same
 * arguments.
 */
#include "compiler/UBootTCP_Update.h"

#include "platform/FileIO.h"
#include "platform/Icmp_Echo.h"
#include "platform/XmlDoc.h"

#include <vector>

namespace compiler {

namespace {

QString L(const char* text) {
    return QString::fromLatin1(text);
}

// Wraps an argument in double quotes so that a Windows-style line splitter gives it back:
// a quote inside is written \" and the backslashes right before a quote (or before the closing
// quote) are doubled.
QString Force_Quote(const QString& argument) {
    QString out = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            out += QString(backslashes * 2 + 1, QLatin1Char('\\'));
            out += c;
        } else {
            out += QString(backslashes, QLatin1Char('\\'));
            out += c;
        }
        backslashes = 0;
    }
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}

// One write operation of the job.
struct TOperation {
    // Decides the bank type (1 or 2), which read-back choice applies and the Ope_Write_CSS flag in
    // Job_Document.
    bool firmware = false; // firmware image (else a configuration image)
    // Empty for the operations of single-layout models; the element is still written, with no
    // text.
    QString protection;    // Ope_Protection_Enabled
    QString fileName;      // full path
    QString startAddress;
    QString cssAddress;
    QString cssCommand;
    QString goToAppAfter;
};

// Job-wide settings: the title, addressProtection and protections come from the writer case, and
// the read-back flags come straight from the options.
struct TJob {
    QString title;
    QString addressProtection;
    // Adds Address_Protection_Sec; it is set only in the MK60_MK64 case.
    bool withProtectionSec = false;
    QStringList protections;
    // Adds the four internal-data elements to every operation; it is set only in the New_Boot
    // case.
    bool newBoot = false;
    bool readFirm = false;
    bool readConf = false;
    std::vector<TOperation> operations;
};

// Gives bin/NAME under the configuration folder, e.g. bin/bank.bin.
QString Bin_File(const QString& confDir, const QString& name) {
    return plat::Join_Path(plat::Join_Path(confDir, L("bin")), name);
}

// Element order follows the calls below. Version, ports and most operation fields are fixed, and
// only the title, address, protections and per-operation values vary. An empty operation list
// still yields an empty Operations element.
QDomDocument Job_Document(const TJob& job, const TIPv4& address) {
    QDomDocument doc;
    QDomElement root = plat::Xml_Add_Root(doc, L("Ethernet_Update"));
    auto add = [&](QDomElement parent, const char* name, const QString& text) {
        plat::Xml_Add_Text_Child(doc, parent, L(name), text);
    };
    add(root, "Version", L("1000"));
    add(root, "Title", job.title);
    add(root, "IP_Address_Dev", plat::IPv4_Text(address));
    add(root, "Application_Port", L("10000"));
    add(root, "Boot_Port", L("2008"));
    add(root, "Boot_Port_Sec", QString::number(Boot_Port_Sec));
    add(root, "Address_Protection", job.addressProtection);
    if (job.withProtectionSec) add(root, "Address_Protection_Sec", L("0x07800"));
    QDomElement protections = plat::Xml_Add_Child(doc, root, L("Protections"));
    for (const QString& p : job.protections)
        add(protections, "Protection", p);
    QDomElement operations = plat::Xml_Add_Child(doc, root, L("Operations"));
    for (const TOperation& op : job.operations) {
        QDomElement e = plat::Xml_Add_Child(doc, operations, L("Operation"));
        add(e, "Ope_Protection_Enabled", op.protection);
        add(e, "Ope_GoToBoot_Before", L("0"));
        add(e, "Ope_GoToApp_Before", L("0"));
        add(e, "Ope_IP_Address", QString());
        add(e, "Ope_Port", L("2008"));
        add(e, "Ope_Port_Sec", QString::number(Boot_Port_Sec));
        add(e, "Ope_Erase_Memory", L("0"));
        add(e, "Ope_FileName", op.fileName);
        add(e, "Ope_Start_Address", op.startAddress);
        add(e, "Ope_Memory_Type", L("0"));
        add(e, "Ope_Bank_Type", op.firmware ? L("1") : L("2"));
        // Firmware writes follow the firmware read-back choice, and configuration writes follow
        // the configuration one.
        add(e, "Ope_Read_Back", (op.firmware ? job.readFirm : job.readConf) ? L("1") : L("0"));
        add(e, "Ope_Write_CSS", op.firmware ? L("1") : L("0"));
        add(e, "Ope_Address_CSS", op.cssAddress);
        add(e, "Ope_Command_CSS", op.cssCommand);
        if (job.newBoot) {
            add(e, "Ope_Write_Internal_Data", L("0"));
            add(e, "Ope_WID_Address", L("0x07810"));
            add(e, "Ope_WID_Command", L("0x02"));
            add(e, "Ope_WID_Data", L("0x00, 0x00, 0x00, 0x01"));
        }
        add(e, "Ope_GoToApp_After", op.goToAppAfter);
    }
    return doc;
}

} // namespace

// The whole text is trimmed before parsing. The outputs are rebuilt with QString::number from the
// parsed octets, so they hold plain decimal whatever spacing the input had.
bool Valid_IP(const QString& IP, QString& ip1, QString& ip2, QString& ip3, QString& ip4) {
    const auto octets = plat::Parse_IPv4(IP.trimmed());
    if (!octets) return false;
    ip1 = QString::number((*octets)[0]);
    ip2 = QString::number((*octets)[1]);
    ip3 = QString::number((*octets)[2]);
    ip4 = QString::number((*octets)[3]);
    return true;
}

QString Ethernet_Job_File_Name() {
    return L("Ethernet_Update.xml");
}

// Types 6 and 1006 share a code, and every type not listed, type 0 included, gets the default
// code.
QString Ethernet_Hardware_Code(int deviceType) {
    switch (deviceType) {
    case 1:
        return L("QH31338");
    case 2:
        return L("QH31322");
    case 3:
        return L("QH31327");
    case 4:
        return L("QH31351");
    case 5:
        return L("QH31311");
    case 6:
    case 1006:
        return L("QH31356");
    case 7:
        return L("QH31403");
    case 8:
        return L("QH31316");
    case 9:
        return L("QH31418");
    case 11:
        return L("QH31333");
    case 14:
        return L("QH31425");
    case 15:
        return L("QH31508");
    case 16:
        return L("QH31237");
    default:
        return L("QH31342");
    }
}

TEthernet_Updater Ethernet_Updater(int deviceType) {
    // Program and image names come from the same digits: "31322" gives TCP_31322_Update.exe and
    // sim31322.sim.
    auto model = [](const char* digits, bool folder) {
        TEthernet_Updater u;
        u.Program = QStringLiteral("TCP_%1_Update.exe").arg(L(digits));
        u.Image = QStringLiteral("sim%1.sim").arg(L(digits));
        u.Bank_Folder = folder;
        return u;
    };
    // Shared-updater entries leave Image empty and Bank_Folder false, since their files are named
    // inside the job document instead.
    auto shared = [](TJob_Writer writer) {
        TEthernet_Updater u;
        u.Program = L("Ethernet_Update.exe");
        u.Job = writer;
        return u;
    };
    switch (deviceType) {
    case 1:
    case 7:
        return shared(TJob_Writer::Standard);
    case 4:
    case 6:
    case 16:
    case 1006:
        return shared(TJob_Writer::MK60_MK64);
    case 14:
    case 15:
        return shared(TJob_Writer::New_Boot);
    case 2:
        return model("31322", false);
    case 3:
        return model("31327", false);
    case 5:
        return model("31311", true);
    case 8:
        return model("31316", true);
    case 11:
        return model("31333", true);
    default:
        return model("31342", false);
    }
}

QStringList Updater_Arguments(int deviceType, const TIPv4& address, const TUpdate_Options& options,
                              const QString& masterDir, const QString& confDir) {
    const TEthernet_Updater u = Ethernet_Updater(deviceType);
    // Job-file types have no command line, so the caller gets an empty list.
    if (u.Job != TJob_Writer::None) return {};
    const QString no = L("NO");
    // Eight entries in a fixed order. The last one is the bin folder or bin/bank.bin, depending on
    // Bank_Folder, and Updater_Parameter_Line relies on the two paths coming last.
    return {plat::IPv4_Text(address),
            QString::number(Boot_Port_Sec),
            options.Firmware ? L("FW") : no,
            options.Read_Firm ? L("FR") : no,
            options.Conf ? L("PW") : no,
            options.Read_Conf ? L("PR") : no,
            plat::Join_Path(masterDir, u.Image),
            u.Bank_Folder ? plat::Join_Path(confDir, L("bin")) : Bin_File(confDir, L("bank.bin"))};
}

// Only a blank, a tab or a double quote forces quoting, so a path like C:\dir with no blank stays
// bare with its backslashes untouched. An empty argument becomes a pair of quotes, so it still
// counts as one argument.
QString Quote_Argument(const QString& argument) {
    if (argument.isEmpty()) return L("\"\"");
    for (QChar c : argument) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"'))
            return Force_Quote(argument);
    }
    return argument;
}

// For eight arguments, indexes 6 and 7 are forced into quotes. With fewer than two arguments every
// one is quoted, and an empty list gives an empty line.
QString Updater_Parameter_Line(const QStringList& arguments) {
    QStringList parts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The image and the bank path (the last two) always stand in quotes.
        parts << (i >= arguments.size() - 2 ? Force_Quote(arguments[i])
                                            : Quote_Argument(arguments[i]));
    }
    return parts.join(QLatin1Char(' '));
}

QDomDocument Build_Ethernet_Job(int deviceType, const TIPv4& address,
                                const TUpdate_Options& options, int bacnetType,
                                const QString& masterDir, const QString& confDir) {
    // The writer alone decides the layout; command-line types stop here with a null document.
    const TJob_Writer writer = Ethernet_Updater(deviceType).Job;
    if (writer == TJob_Writer::None) return {};
    TJob job;
    job.readFirm = options.Read_Firm;
    job.readConf = options.Read_Conf;
    // Firmware writes get 1 for Ope_GoToApp_After only when no configuration writes are chosen.
    // With Conf on they get 0, and the configuration list's own values apply; in every layout that
    // list ends with a write carrying 1.
    const QString byConf = options.Conf ? L("0") : L("1");
    auto firmware = [&](const QString& protection, const char* image, const char* css,
                        const char* command) {
        TOperation op;
        op.firmware = true;
        op.protection = protection;
        op.fileName = plat::Join_Path(masterDir, L(image));
        op.startAddress = L("0x8000");
        op.cssAddress = L(css);
        op.cssCommand = L(command);
        op.goToAppAfter = byConf;
        return op;
    };
    auto conf = [&](const QString& protection, const char* bank, const char* start, const char* css,
                    const char* command, const char* after) {
        TOperation op;
        op.protection = protection;
        op.fileName = Bin_File(confDir, L(bank));
        op.startAddress = L(start);
        op.cssAddress = L(css);
        op.cssCommand = L(command);
        op.goToAppAfter = L(after);
        return op;
    };
    // Firmware and configuration operations are gathered separately and joined at the end,
    // firmware first, keeping only the kinds the options ask for.
    std::vector<TOperation> fw;
    std::vector<TOperation> cf;
    const QString none;

    switch (writer) {
    case TJob_Writer::Standard: {
        // Types 1 and 7 share this layout. Type 7 adds a second bank and picks its protection by
        // bacnetType, which no other case reads.
        const bool bacnet = deviceType == 7;
        job.title =
            bacnet ? L("Korvex - QV31403 Ethernet Update") : L("Korvex - QV31338 Ethernet Update");
        job.addressProtection = L("0x78000");
        job.protections << (bacnet ? (bacnetType == 1 ? L("0x111") : L("0xDB")) : L("0x63"));
        fw.push_back(firmware(none, bacnet ? "Sim31403.sim" : "Sim31338.sim", "0x78100", "0x0B"));
        cf.push_back(conf(none, "bank.bin", "0x68000", "0x50100", "0x0B", bacnet ? "0" : "1"));
        if (bacnet) cf.push_back(conf(none, "bank2.bin", "0x4F700", "0x50100", "0x0B", "1"));
        break;
    }
    case TJob_Writer::MK60_MK64: {
        // Types 6 and 1006 have two memory layouts, adding a second firmware image and two MK64
        // banks, and each operation carries the protection value of its own layout. Types 4 and 16
        // leave the operation protection empty.
        const bool two = deviceType == 6 || deviceType == 1006;
        const QString first = two ? L("0x66") : none;
        const QString k64 = L("0x4A3");
        job.addressProtection = L("0x78000");
        job.withProtectionSec = true;
        const char* image = "Sim31356.sim";
        if (deviceType == 4) {
            job.title = L("Korvex - QV31351 Ethernet Update");
            job.protections << L("0x6C");
            image = "Sim31351.sim";
        } else if (deviceType == 16) {
            job.title = L("Korvex - QV31237 Ethernet Update");
            job.protections << L("0x4AA");
            image = "Sim31237.sim";
        } else {
            job.title = L("Korvex - QV31356 Ethernet Update");
            job.protections << L("0x66") << k64;
        }
        fw.push_back(firmware(first, image, "0x78100", "0x0B"));
        if (two) fw.push_back(firmware(k64, "Sim31356_K64.sim", "0x07A00", "0x02"));
        cf.push_back(
            conf(first, "bank.bin", "0x68000", "0x50100", "0x0B", deviceType == 4 ? "0" : "1"));
        // Only type 4 writes bank2.bin here, and its bank.bin carries 0 so that bank2.bin,
        // carrying 1, is the last write.
        if (deviceType == 4)
            cf.push_back(conf(none, "bank2.bin", "0x50000", "0x50100", "0x0B", "1"));
        if (two) {
            cf.push_back(conf(k64, "bank1_MK64.bin", "0x07000", "0x50100", "0x0B", "0"));
            cf.push_back(conf(k64, "bank2_MK64.bin", "0x80000", "0x50100", "0x0B", "1"));
        }
        break;
    }
    case TJob_Writer::New_Boot: {
        // Types 14 and 15 differ only in title, protection and firmware image; all three banks go
        // to the same addresses for both.
        const bool iec = deviceType == 14;
        job.title =
            iec ? L("Korvex - QV31425 Ethernet Update") : L("Korvex - QV31508 Ethernet Update");
        job.addressProtection = L("0x07800");
        job.protections << (iec ? L("0x21F") : L("0x28C"));
        job.newBoot = true;
        fw.push_back(firmware(none, iec ? "Sim31425.sim" : "Sim31508.sim", "0x07A00", "0x02"));
        cf.push_back(conf(none, "bank.bin", "0x07000", "0x07A00", "0x02", "0"));
        cf.push_back(conf(none, "bank1.bin", "0x80000", "0x07A00", "0x02", "0"));
        cf.push_back(conf(none, "bank2.bin", "0x88000", "0x07A00", "0x02", "1"));
        break;
    }
    case TJob_Writer::None:
        return {};
    }
    // With both Firmware and Conf off, the document still has every job element and an empty
    // Operations list.
    if (options.Firmware) job.operations.insert(job.operations.end(), fw.begin(), fw.end());
    if (options.Conf) job.operations.insert(job.operations.end(), cf.begin(), cf.end());
    return Job_Document(job, address);
}

// There is no writer lookup here, and the device type only chooses the title. Index 0 gives
// firmware then configuration, with firmware go-to-app-after set to 0; index 1 gives firmware
// alone with 1; index 2 gives configuration alone. An index outside 0..2 passes both tests and
// produces the same two operations as index 0.
QDomDocument Build_Ethernet_Job_Combined(int deviceType, const TIPv4& address, int optionIndex,
                                         bool readBack, const QString& masterDir,
                                         const QString& confDir) {
    TJob job;
    job.title =
        deviceType == 10 ? L("Korvex - QV31102 Ethernet Update") : L("Korvex - Ethernet Update");
    job.addressProtection = L("0x78000");
    job.protections << L("0x179");
    // One read-back choice drives both kinds of write.
    job.readFirm = readBack;
    job.readConf = readBack;
    if (optionIndex != 2) {
        TOperation op;
        op.firmware = true;
        op.fileName = plat::Join_Path(masterDir, L("Sim31102.sim"));
        op.startAddress = L("0x8000");
        op.cssAddress = L("0x78100");
        op.cssCommand = L("0x0B");
        op.goToAppAfter = optionIndex == 1 ? L("1") : L("0");
        job.operations.push_back(op);
    }
    if (optionIndex != 1) {
        TOperation op;
        op.fileName = Bin_File(confDir, L("bank.bin"));
        op.startAddress = L("0x60000");
        op.cssAddress = L("0x50100");
        op.cssCommand = L("0x0B");
        op.goToAppAfter = L("1");
        job.operations.push_back(op);
    }
    return Job_Document(job, address);
}

// The file name is fixed, so each save replaces the job left by the previous one.
bool Save_Ethernet_Job(const QDomDocument& job, const QString& programDir, QString* error) {
    return plat::Xml_Save_File(job, plat::Join_Path(programDir, Ethernet_Job_File_Name()), error);
}

} // namespace compiler
