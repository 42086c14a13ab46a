#pragma once
// The converter's own Electronic Data Sheet (EDS 4.0) for CANopen masters: the fixed
// communication objects, per row of the PDO table a receive or transmit PDO with its
// communication, mapping and data objects, and per index of the SDO server table one
// manufacturer object. Text lines end in CR LF; every character written is ASCII.
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace compiler {

struct TEds_Input {
    QString PDO_File;        // PDO_Access.xml; empty or missing: no PDO
    QString SDO_Server_File; // SDO_Server_Access.xml; empty or missing: no manufacturer object
    int Device_Type = 8;     // the model whose identity the file carries
    QDateTime Now;           // creation and modification date and time
};

// The file's bytes. A table file that cannot be read, lacks a section or holds a row the file
// cannot describe throws TCompile_Error with the message to show.
QByteArray Build_EDS(const TEds_Input& input);

// A PDO as the file describes it.
struct TPDO_Entry {
    int32_t COB_ID = 0;
    int32_t Dimension = 8;
};

// The PDOs of one section (Receive_PDO, Transmit_PDO) of a PDO_Access.xml already read, at
// `path`. More rows than the file can describe (30), whatever bound the file was read within,
// or a Dimension outside 0 to 8 throw TCompile_Error.
std::vector<TPDO_Entry> Read_PDO_Section(const plat::Xml_Tree& tree, const QString& path,
                                         const char* name);

// The date and time texts of the file: "mm-dd-yyyy" and "hh:mmAM" / "hh:mmPM".
QString EDS_Date(const QDate& date);
QString EDS_Time(const QTime& time);

// Builds the file from the table files of `confDir` and writes it to `path` (atomically).
// Throws std::runtime_error with the message to show when it cannot.
void Write_EDS(const QString& confDir, int deviceType, const QDateTime& now, const QString& path);

// The network window's and main window's service: the active configuration, the build's
// device type and the current local time.
void Write_EDS_File(const QString& path);

} // namespace compiler
