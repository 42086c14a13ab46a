/*
 * Validates the parameter form's fields for a device type and returns the text number of the first
 * failing check, or 0 when all pass. TChecker reads each field's text through TPargen_Fields and
 * converts it with Check_Int or Check_Int64. It records the first failure and turns every later
 * check into a no-op, so the order of calls in Pargen_Check decides which message the user sees.
 * Text that does not convert falls outside every range checked here, so an empty field fails its
 * range check.
 */
#include "shell/Upargen_Checks.h"

#include "shell/Comon.h"

#include <limits>

namespace shell {

namespace {

// One check of the sequence: its text number when it fails, 0 when it passes.
class TChecker {
  public:
    // The fields are held by reference, so they must outlive the checker.
    explicit TChecker(const TPargen_Fields& f) : f_(f) {}

    bool Failed() const { return text_ != 0; }
    int Result() const { return text_; }

    // Both bounds are inclusive: with 0 and 65535, 65535 passes and 65536 fails.
    void Range(const QString& field, int64_t lo, int64_t hi, int text) {
        if (Failed()) return;
        const int32_t v = Check_Int(f_.Text(field));
        if (v < lo || v > hi) text_ = text;
    }
    // Fails only on equality. A field that does not convert (-1) passes unless value is -1.
    void Not(const QString& field, int64_t value, int text) {
        if (Failed()) return;
        if (Check_Int(f_.Text(field)) == value) text_ = text;
    }
    void Range_Not(const QString& field, int64_t lo, int64_t hi, int64_t never, int text) {
        if (Failed()) return;
        const int32_t v = Check_Int(f_.Text(field));
        if (v < lo || v > hi || v == never) text_ = text;
    }
    void Range64(const QString& field, int64_t lo, int64_t hi, int text) {
        if (Failed()) return;
        const int64_t v = Check_Int64(f_.Text(field));
        if (v < lo || v > hi) text_ = text;
    }
    // Four octets "<prefix>1".."<prefix>4", texts first_text .. first_text + 3.
    void Octets(const QString& prefix, int first_text) {
        // Octet i uses text first_text + i; with prefix "E_Eth_IP" and 70, a bad E_Eth_IP3 reports
        // 72.
        for (int i = 0; i < 4; ++i)
            Range(prefix + QString::number(i + 1), 0, 255, first_text + i);
    }
    // The address block of a prefix: IP, SM and GAT rows, texts 70 to 81.
    void Address_Block(const QString& prefix) {
        Octets(prefix + QStringLiteral("IP"), 70);
        Octets(prefix + QStringLiteral("SM"), 74);
        Octets(prefix + QStringLiteral("GAT"), 78);
    }
    bool Checked(const QString& field) const { return f_.Checked(field); }
    QString Text(const QString& field) const { return f_.Text(field); }

  private:
    const TPargen_Fields& f_;
    int text_ = 0;
};

QString S(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

int32_t Check_Int(const QString& text) {
    // -1 lies below every lower bound used in these checks.
    return Str_To_Int(text).value_or(-1);
}

int64_t Check_Int64(const QString& text) {
    // 2^32 is one above the largest value any Range64 call allows, so text that does not convert
    // fails there.
    constexpr int64_t bad = 4294967296LL;
    return Str_To_Int64(text).value_or(bad);
}

int Pargen_Check(int dt, const TPargen_Fields& fields) {
    TChecker c(fields);
    c.Range(S("E_Pro_ID"), 1, 125, 68);
    if (dt == 0) c.Range64(S("E_Answer_Delay"), 0, 4294967295LL, 69);
    if (dt == 1) {
        c.Address_Block(S("E_ModTCPSlave_"));
        c.Range(S("E_ModTCPSlave_Port"), 0, 65535, 82);
        c.Not(S("E_ModTCPSlave_Port"), 10000, 83);
    }
    if (dt == 2 || dt == 3) {
        c.Address_Block(S("E_Eth_"));
        c.Range(S("E_Eth_Port"), 0, 65535, 82);
        c.Not(S("E_Eth_Port"), 10000, 83);
        c.Octets(S("E_Eth_Comp_IP"), 84);
        c.Range(S("E_Eth_Comp_Port"), 0, 65535, 88);
        // If E_Eth_Port did not convert, its range check has already failed, so this comparison
        // only runs against a valid port.
        c.Not(S("E_Eth_Comp_Port"), Check_Int(c.Text(S("E_Eth_Port"))), 89);
        c.Not(S("E_Eth_Comp_Port"), 10000, 90);
    }
    if (dt == 4) {
        c.Address_Block(S("E_EthNetIP_"));
        c.Range(S("E_EthNetIP_NByteIN"), 0, 500, 91);
        c.Range(S("E_EthNetIP_NByteOUT"), 0, 500, 92);
    }
    if (dt == 5 || dt == 10) {
        c.Range(S("E_DN_ID"), 0, 63, 93);
        c.Range(S("E_DN_ByteIN"), 0, 455, 94);
        c.Range(S("E_DN_ByteOUT"), 0, 455, 95);
    }
    if (dt == 6 || dt == 16 || dt == 1006) {
        c.Address_Block(S("E_PROFINET_"));
        // The range allows exactly one value, 34964.
        c.Range(S("E_PROFINET_Port"), 34964, 34964, 96);
    }
    if (dt == 7) {
        c.Address_Block(S("E_BACnet_"));
        c.Range_Not(S("E_BACnet_Port"), 0, 65535, 10000, 405);
        c.Range(S("E_BACnet_Dev_Ident"), 0, 65536, 406);
        c.Range(S("E_BACnet_Slave_Ser_ID"), 0, 127, 1098);
        c.Range(S("E_BACnet_Slave_Ser_MaxMaster"), 1, 127, 1099);
        c.Range(S("E_BACnet_Slave_Ser_MaxInfoFrames"), 1, 100, 1100);
        c.Range(S("E_BACnet_Ser_Dev_Ide"), 0, 4194303, 1101);
        c.Range(S("E_BACnet_Ser_Network"), 1, 65534, 1102);
    }
    if (dt == 9) {
        // Of the BACnet master model's two groups only the address and the mask reach the bank
        // header, one byte per octet: a larger octet would be stored cut. The other fields are
        // stored as typed.
        c.Octets(S("E_IP"), 70);
        c.Octets(S("E_SM"), 74);
    }
    if (dt == 8 || dt == 13) {
        c.Range(S("E_ID_CANopen"), 1, 127, 407);
        // The delay is checked only when the box is ticked; when it is not, any text passes.
        if (c.Checked(S("CB_Net_Ope_CANopen"))) c.Range(S("E_NO_Delay_CANopen"), 0, 255, 408);
        c.Range(S("E_SDO_TO_CANopen"), 0, 100000, 409);
    }
    if (dt == 14) {
        c.Octets(S("E_IEC61850_Server_IP"), 1120);
        c.Octets(S("E_IEC61850_Server_SM"), 1124);
        if (c.Checked(S("CB_IEC61850_Server_En_GAT"))) c.Octets(S("E_IEC61850_Server_GAT"), 1128);
        if (c.Checked(S("CB_IEC61850_Server_En_DNS"))) c.Octets(S("E_IEC61850_Server_DNS"), 1137);
        c.Range_Not(S("E_IEC61850_Server_Port"), 0, 65535, 10000, 1141);
        c.Range(S("E_NTP_PollTime"), 0, 10000000, 2392);
    }
    // These checks run last, so for types 0, 5 and 8 a type-specific failure is reported before an
    // address failure.
    if (dt == 0 || dt == 5 || dt == 8) {
        c.Octets(S("E_Prog_IP"), 70);
        c.Octets(S("E_Prog_SM"), 74);
    }
    return c.Result();
}

int ParGen2_Check(const TPargen_Fields& fields) {
    TChecker c(fields);
    // Runs the same first-failure sequence for the second parameter form, without regard to the
    // device type.
    c.Range(S("E_PROFIBUS_Master_ID_Device"), 1, 125, 1785);
    c.Octets(S("E_Ethernet_IP"), 1786);
    c.Octets(S("E_Ethernet_SM"), 1790);
    // The gateway and DNS octets are checked only when their boxes are ticked.
    if (c.Checked(S("CB_Ethernet_En_GAT"))) c.Octets(S("E_Ethernet_GAT"), 1794);
    if (c.Checked(S("CB_Ethernet_DNS"))) c.Octets(S("E_Ethernet_DNS"), 1798);
    c.Range(S("E_NTP_Poll_Time"), 0, 10000000, 1804);
    return c.Result();
}

} // namespace shell
