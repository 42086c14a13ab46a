#pragma once
// Builds configuration folders for the image compiler tests: pargen.xml from key/value pairs,
// Net_Profi.xml from slave descriptions, Profi_Opt.xml and GSD copies from the fixtures.
#include "support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace compiler_test {

using TKeys = std::vector<std::pair<QString, QString>>;

// A slave as the network store writes it.
struct TSlave {
    int id = 2;
    QString gsd = QStringLiteral("sync_freeze.gsd");
    int ident = 0x1234;
    int enableSync = 0;
    int enableFreeze = 0;
    QString resetProfi = QStringLiteral("0");
    QString broadcast = QStringLiteral("0");
    QString resetModbus = QStringLiteral("0");
    std::optional<QString> toModbus;
    bool manual = false;
    int manualLen = 0;
    std::vector<int> manualBytes;
    std::vector<int> prmData;
    std::vector<int> prmModify;
    int numInp = 0;
    int numOut = 0;
    std::vector<QString> slots_;                  // raw <Module> elements of Mod_Sel
    std::optional<std::vector<QString>> slotPrms; // raw <Module> elements of Mod_Sel_Prm
    int minSlave = 1;
    QString modConf = QStringLiteral("0");
    std::optional<int> idModbus;

    QString Xml() const;
};

// A GSD-module slot in the current form, and in the older form (the reference as text).
QString Gsd_Slot(int reference);
QString Old_Slot(int reference);
// A hand-entered slot with its identifier bytes.
QString Manual_Slot(const QString& name, const std::vector<int>& bytes, int reference = 0x0FFFFFFF);
// One entry of Mod_Sel_Prm.
QString Prm_Entry(const std::vector<int>& bytes);

// Communication parameters that satisfy every device type's required keys.
TKeys Full_Pargen();

class TConf {
  public:
    QString Dir() const { return dir_.Path(); }
    void Pargen(const TKeys& keys) const;
    void Net(const std::vector<TSlave>& slaves) const;
    void Net_Raw(const QByteArray& xml) const;
    void Opt(const QString& f1, const QString& f2) const;
    // Copies a fixture GSD file into GSD_File.
    void Gsd(const QString& name) const;
    QByteArray Read(const QString& name) const { return dir_.Read(name); }
    bool Exists(const QString& name) const { return dir_.Exists(name); }
    void Write(const QString& name, const QByteArray& data) const { dir_.Write(name, data); }

  private:
    testing_support::TempDir dir_;
};

// A complete configuration of one slave at address 3 with slot 1 of sync_freeze.gsd (0x11,
// 0x11) and two output bytes.
void One_Slave_Conf(const TConf& conf);

// Little-endian readers over an image.
uint8_t U8(const QByteArray& d, int offset);
uint16_t U16(const QByteArray& d, int offset);
uint32_t U32(const QByteArray& d, int offset);
QByteArray Bytes(std::initializer_list<int> values);
uint32_t Byte_Sum(const QByteArray& d, int from, int to); // bytes from .. to-1

} // namespace compiler_test
