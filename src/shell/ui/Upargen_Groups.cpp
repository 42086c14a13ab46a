// The groups of the communication window: every group of every device type is built once;
// the layout shows those of the build's device type.
#include "shell/Upargen_Store.h"
#include "shell/ui/Secret_Text.h"
#include "shell/ui/Upargen.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace shell {

// Builds one group: rows top to bottom from a running position; each caption either takes a
// text number (applied by Set_Lang) or keeps a fixed text.
class TPargen_Group_Builder {
  public:
    // Every group starts hidden at the same spot below the title panel, with the full 296-pixel
    // width and its designed height. Only its height is fixed here; the layout methods place and
    // show the groups of the build's device type. The box is a child of content_, so it outlives
    // this builder object.
    TPargen_Group_Builder(TFpargen* w, const char* name, int text, const char* fixed, int height)
        : w_(w) {
        g_ = new QGroupBox(w->content_);
        g_->setObjectName(QString::fromLatin1(name));
        g_->setGeometry(8, 70, 296, height);
        Caption(g_, text, fixed);
        g_->hide();
    }

    QGroupBox* Box() const { return g_; }
    void At(int y) { y_ = y; }

    // The caption sits 3 pixels below the row top so that its 16-pixel text lines up with a
    // 21-pixel field starting at y_. It ends at x 144, which leaves a 4-pixel gap before the field
    // column at 148. It does not advance y_; the row methods that call it do that.
    QLabel* Label(const char* name, int text, const char* fixed) {
        auto* l = new QLabel(g_);
        l->setObjectName(QString::fromLatin1(name));
        Caption(l, text, fixed);
        l->setGeometry(16, y_ + 3, 128, 16);
        TFpargen::Mark_Caption(l);
        return l;
    }

    // A label row followed by four octet fields "<prefix>1" .. "<prefix>4"; with `check` the
    // caption is a check box of that name.
    void Addr(const char* name, int text, const char* fixed, const char* prefix,
              bool check = false) {
        // The caption spans the full 264-pixel row. The four octet fields sit 18 pixels below it,
        // at x 16, 82, 148 and 214. They are not passed to Mark_Field, so they keep their x when
        // the captions' column widens.
        QWidget* caption;
        if (check) {
            auto* c = new QCheckBox(g_);
            c->setObjectName(QString::fromLatin1(name));
            caption = c;
        } else {
            caption = new QLabel(g_);
            caption->setObjectName(QString::fromLatin1(name));
        }
        Caption(caption, text, fixed);
        caption->setGeometry(16, y_, 264, 17);
        TFpargen::Mark_Caption(caption);
        for (int i = 0; i < 4; ++i) {
            auto* e = new QLineEdit(g_);
            e->setObjectName(QString::fromLatin1(prefix) + QString::number(i + 1));
            e->setGeometry(16 + 66 * i, y_ + 18, 60, 21);
            if (i < 3) {
                auto* dot = new QLabel(QStringLiteral("."), g_);
                // Each dot sits in the 6-pixel gap after a field, for example at x 77 between the
                // fields at 16 and 82.
                dot->setGeometry(16 + 66 * i + 61, y_ + 22, 5, 16);
            }
        }
        // The row takes 46 pixels: 18 for the caption, 21 for the fields and a 7-pixel gap.
        y_ += 46;
    }

    QLineEdit* Edit(const char* label, int text, const char* fixed, const char* field) {
        Label(label, text, fixed);
        auto* e = new QLineEdit(g_);
        e->setObjectName(QString::fromLatin1(field));
        e->setGeometry(148, y_, 132, 21);
        TFpargen::Mark_Field(e);
        // An edit row is 30 pixels: a 21-pixel field plus a 9-pixel gap.
        y_ += 30;
        return e;
    }

    QLineEdit* Secret(const char* label, int text, const char* fixed, const char* field) {
        QLineEdit* e = Edit(label, text, fixed, field);
        e->setEchoMode(QLineEdit::Password);
        return e;
    }

    QPlainTextEdit* Memo(const char* label, int text, const char* fixed, const char* field) {
        Label(label, text, fixed);
        auto* m = new QPlainTextEdit(g_);
        m->setObjectName(QString::fromLatin1(field));
        m->setGeometry(148, y_, 132, 24);
        TFpargen::Mark_Field(m);
        ui::Make_Compact_Memo(m);
        // The memo is 24 pixels high, so the row takes 34 pixels instead of 30.
        y_ += 34;
        return m;
    }

    // A multi-line secret: its content shown only while the "show" box below its caption is
    // ticked; the field is two lines high beside the caption and the box.
    ui::TSecret_Text* Secret_Memo(const char* label, int text, const char* field,
                                  const char* toggle) {
        // Only a text number is passed here; the caption has no fixed fallback.
        Label(label, text, nullptr);
        auto* m = new ui::TSecret_Text(g_);
        m->setObjectName(QString::fromLatin1(field));
        m->setGeometry(148, y_, 132, 38);
        TFpargen::Mark_Field(m);
        QCheckBox* show = ui::Make_Show_Toggle(m, g_, toggle);
        Caption(show, ui::Text_Show_Secret, nullptr);
        // The show box goes 22 pixels under the caption row. The 38-pixel field reaches past it,
        // and the row advances 46 pixels.
        show->setGeometry(16, y_ + 22, 128, 17);
        TFpargen::Mark_Caption(show);
        y_ += 46;
        return m;
    }

    QComboBox* Combo(const char* label, int text, const char* fixed, const char* field) {
        Label(label, text, fixed);
        auto* c = new QComboBox(g_);
        c->setObjectName(QString::fromLatin1(field));
        // The item list is looked up by the combo's object name, so that name must match what
        // Pargen_Items knows.
        c->addItems(Pargen_Items(c->objectName()));
        c->setGeometry(148, y_, 132, 21);
        TFpargen::Mark_Field(c);
        y_ += 30;
        return c;
    }

    QCheckBox* Check(const char* field, int text, const char* fixed) {
        auto* c = new QCheckBox(g_);
        c->setObjectName(QString::fromLatin1(field));
        Caption(c, text, fixed);
        c->setGeometry(16, y_, 264, 17);
        TFpargen::Mark_Caption(c);
        // A check row advances 24 pixels: 17 for the box and a 7-pixel gap.
        y_ += 24;
        return c;
    }

    void Caption(QWidget* widget, int text, const char* fixed) {
        // A positive number queues the widget in texts_, and Set_Lang fills its text later; until
        // then the widget stays blank. Otherwise the fixed Latin-1 text is set at once according
        // to the widget type. A widget of any other type gets no text.
        if (text > 0) {
            w_->texts_.append({widget, text});
        } else if (auto* l = qobject_cast<QLabel*>(widget)) {
            l->setText(QString::fromLatin1(fixed));
        } else if (auto* c = qobject_cast<QCheckBox*>(widget)) {
            c->setText(QString::fromLatin1(fixed));
        } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
            g->setTitle(QString::fromLatin1(fixed));
        }
    }

  private:
    TFpargen* w_;
    QGroupBox* g_;
    // Rows start 22 pixels down, below the group's title.
    int y_ = 22;
};

void TFpargen::Build_Groups() {
    {
        // Each block gets its own builder, so y_ restarts at 22 for every group. As a worked
        // example, here the rows fall at 22, 52, 82 and 106, and the last check box ends at 123,
        // inside the height of 158.
        TPargen_Group_Builder b(this, "GB_PROFIBUS_MASTER", 37, nullptr, 158);
        b.Edit("Label1", 38, nullptr, "E_Pro_ID");
        b.Combo("Label2", 39, nullptr, "CB_Pro_Baud");
        b.Check("CB_Pro_Sync", 1142, nullptr);
        b.Check("CB_Pro_Freeze", 1143, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_Modbus_Slave", 40, nullptr, 158);
        b.Combo("Label5", 41, nullptr, "CB_Mod_Baud");
        b.Combo("Label8", 42, nullptr, "CB_Mod_Par");
        b.Edit("Label9", 46, nullptr, "E_Answer_Delay");
        b.Check("CB_Modbus_Slave_Read_IR", 1087, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_Ethernet_Prog", 47, nullptr, 134);
        b.Addr("Label31", 51, nullptr, "E_Prog_IP");
        b.Addr("Label35", 52, nullptr, "E_Prog_SM");
    }
    {
        TPargen_Group_Builder b(this, "GB_Modbus_TCP_Slave", 397, nullptr, 291);
        b.Addr("Label39", 51, nullptr, "E_ModTCPSlave_IP");
        b.Addr("Label43", 52, nullptr, "E_ModTCPSlave_SM");
        b.Addr("CB_ModTCPSlave_En_GAT", 53, nullptr, "E_ModTCPSlave_GAT", true);
        b.Edit("Label50", 54, nullptr, "E_ModTCPSlave_Port");
        b.Check("CB_Modbus_TCP_Slave_Read_IR", 1086, nullptr);
        b.Check("CB_Modbus_TCP_SLave_SwapBytes", 1144, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_Ethernet", 48, nullptr, 333);
        b.Addr("Label51", 51, nullptr, "E_Eth_IP");
        b.Addr("Label55", 52, nullptr, "E_Eth_SM");
        b.Addr("CB_Eth_En_GAT", 53, nullptr, "E_Eth_GAT", true);
        b.Edit("Label62", 54, nullptr, "E_Eth_Port");
        // A heading over the whole row.
        TFpargen::Mark_Caption(b.Label("Label63", 56, nullptr), 264);
        // Tracing the rows, the three address rows and the port edit end at 190. The heading sits
        // there, and the companion address starts at 236, leaving room for the heading.
        b.At(236);
        b.Addr("Label64", 57, nullptr, "E_Eth_Comp_IP");
        b.Edit("Label68", 58, nullptr, "E_Eth_Comp_Port");
    }
    {
        TPargen_Group_Builder b(this, "GB_EtherNetIP", 49, nullptr, 292);
        b.Addr("Label82", 51, nullptr, "E_EthNetIP_IP");
        b.Addr("Label86", 52, nullptr, "E_EthNetIP_SM");
        b.Addr("CB_EthNetIP_En_GAT", 53, nullptr, "E_EthNetIP_GAT", true);
        // The port is shown but cannot be edited.
        b.Edit("Label93", 54, nullptr, "E_EthNetIP_Port")->setEnabled(false);
        b.Edit("Label99", 59, nullptr, "E_EthNetIP_NByteIN");
        b.Edit("Label94", 60, nullptr, "E_EthNetIP_NByteOUT");
    }
    {
        TPargen_Group_Builder b(this, "GB_DeviceNet_Slave", 61, nullptr, 159);
        b.Edit("Label28", 62, nullptr, "E_DN_ID");
        b.Combo("Label26", 63, nullptr, "CB_DN_Baud");
        b.Edit("Label27", 59, nullptr, "E_DN_ByteIN");
        b.Edit("Label29", 60, nullptr, "E_DN_ByteOUT");
    }
    {
        TPargen_Group_Builder b(this, "GB_PROFINET", 50, nullptr, 348);
        b.Addr("Label69", 51, nullptr, "E_PROFINET_IP");
        b.Addr("Label73", 52, nullptr, "E_PROFINET_SM");
        b.Addr("CB_PROFINET_En_GAT", 53, nullptr, "E_PROFINET_GAT", true);
        b.Edit("Label80", 54, nullptr, "E_PROFINET_Port")->setEnabled(false);
        // User edits to the station name are turned to lower case, with no length passed.
        ui::Make_Lower_Case(b.Edit("Label81", 55, nullptr, "E_PROFINET_Name_Station"));
        b.Check("CB_PROFINET_En_Diagnostic", 1088, nullptr);
        b.Check("CB_PROFINET_En_Extended_Diagnostic", 1089, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_BACnet_Type", 0, " BACnet Type ", 57);
        b.Combo("L_BACnet_Type", 0, "Type", "CB_BACnet_Type");
    }
    {
        // Rows placed so that the gateway row ends at 175 and "Accept FDR" at 401.
        TPargen_Group_Builder b(this, "GB_BACnet", 398, nullptr, 416);
        // The first row starts at 44 rather than 22. Tracing it, the gateway fields start at 154
        // and end at 175.
        b.At(44);
        b.Addr("Label98", 51, nullptr, "E_BACnet_IP");
        b.Addr("Label103", 52, nullptr, "E_BACnet_SM");
        b.Addr("CB_BACnet_En_GAT", 53, nullptr, "E_BACnet_GAT", true);
        // From the port on, every row is placed with At, so each pitch is fixed here rather than
        // by the row methods.
        b.At(190);
        b.Edit("Label110", 54, nullptr, "E_BACnet_Port");
        b.At(228);
        b.Edit("Label111", 400, nullptr, "E_BACnet_Name_Station");
        b.At(266);
        b.Edit("Label112", 401, nullptr, "E_BACnet_Dev_Ident");
        b.At(308);
        b.Check("CB_BACnet_IP_Desc_Limit", 1090, nullptr);
        b.At(346);
        b.Check("CB_BACnet_IP_EN_BBMD", 1091, nullptr);
        b.At(384);
        b.Check("CB_BACnet_IP_EN_FDR", 1092, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_BACnet_Slave_Serial", 972, nullptr, 350);
        b.Combo("L_BACnet_Slave_Serial_Baud", 973, nullptr, "CB_BACnet_Slave_Ser_Baud");
        b.Combo("L_BACnet_Slave_Serial_Parity", 974, nullptr, "CB_BACnet_Slave_Ser_Parity");
        // The device name is turned to lower case and cut at 15 characters as the user types.
        ui::Make_Lower_Case(b.Edit("L_BACnet_Slave_Serial_Dev_Name", 976, nullptr,
                                   "E_BACnet_Slave_Ser_Name_Station"),
                            15);
        b.Edit("L_BACnet_Slave_Serial_MAC_Add", 975, nullptr, "E_BACnet_Slave_Ser_ID");
        b.Edit("L_BACnet_Slave_Ser_MaxMaster", 1093, nullptr, "E_BACnet_Slave_Ser_MaxMaster");
        b.Edit("L_BACnet_Slave_Ser_MaxInfoFrames", 1094, nullptr,
               "E_BACnet_Slave_Ser_MaxInfoFrames");
        b.Edit("L_BACnet_Ser_Dev_Ide", 1095, nullptr, "E_BACnet_Ser_Dev_Ide");
        b.Edit("L_BACnet_Ser_Network", 1096, nullptr, "E_BACnet_Ser_Network");
        b.Check("CB_BACnet_MSTP_Desc_Limit", 1097, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_BACnet_M", 0, " BACnet ", 312);
        // This group repeats the positions of GB_BACnet, but with fixed English captions that
        // Set_Lang does not change.
        b.At(44);
        b.Addr("L_BACnet_IP", 0, "IP ADDRESS", "E_IP");
        b.Addr("L_BACnet_SM", 0, "SUBNET Mask", "E_SM");
        b.Addr("CB_EN_GAT", 0, "GATEWAY", "E_GAT", true);
        b.At(190);
        b.Edit("L_BACnet_Port", 0, "Port", "E_PORT");
        b.At(228);
        // The same 15-character lower-case rule applies as for the serial device name.
        ui::Make_Lower_Case(b.Edit("L_BACnet_Dev_Name", 0, "BACnet Device Name", "Edit1"), 15);
        b.At(266);
        b.Edit("L_BACnet_DevInst", 0, "Device Instance", "E_BACnet_Dev_Ide");
    }
    {
        // "Max Info Frames" ends at 230.
        TPargen_Group_Builder b(this, "GB_BACnet_Serial", 0, " BACnet ", 245);
        const struct {
            const char* label;
            const char* caption;
            const char* field;
        } rows[] = {{"L_BACnetSer_Baud", "Baudrate", "CB_BACnet_Ser_Baud"},
                    {"L_BACnetSer_Par", "Parity", "CB_BACnet_Ser_Parity"},
                    {"L_BACnetSer_DevName", "BACnet Device Name", "E_BACnet_Ser_Name_Station"},
                    {"L_BACnetSer_MACAdd", "MAC Address", "E_BACnet_Ser_ID"},
                    {"L_BACnetSer_MaxMaster", "Max Master", "E_BACnet_Ser_MaxMaster"},
                    {"L_BACnetSer_MaxInfoFrames", "Max Info Frames", "E_BACnet_Ser_MaxInfoFrames"}};
        // The rows use a 37-pixel pitch instead of the builder's 30, so each is placed with At.
        // Tracing it, they start at 24, 61, 98, 135, 172 and 209.
        int y = 24;
        for (const auto& r : rows) {
            b.At(y);
            // The widget type comes from the field name: a name starting with "CB_" gets a combo,
            // and any other name gets an edit.
            if (QByteArray(r.field).startsWith("CB_"))
                b.Combo(r.label, 0, r.caption, r.field);
            else
                b.Edit(r.label, 0, r.caption, r.field);
            y += 37;
        }
        // The loop does not keep the edit it creates, so the field is looked up again by name
        // among the window's descendants.
        ui::Make_Lower_Case(findChild<QLineEdit*>(QStringLiteral("E_BACnet_Ser_Name_Station")), 15);
    }
    {
        TPargen_Group_Builder b(this, "GB_CANopen", 399, nullptr, 193);
        b.Edit("Label95", 62, nullptr, "E_ID_CANopen");
        b.Combo("Label96", 63, nullptr, "CB_Baud_CANopen");
        b.Check("CB_Set_Ope_CANopen", 402, nullptr);
        b.At(112);
        // This box shares its row with the delay field. It is narrowed to 220 pixels and moved 2
        // pixels down to line up with the 21-pixel edit. It is then marked again with its new
        // geometry.
        QCheckBox* net = b.Check("CB_Net_Ope_CANopen", 403, nullptr);
        net->setGeometry(16, 114, 220, 17);
        TFpargen::Mark_Caption(net);
        // No row method puts a field beside a check box, so the delay edit is built directly at x
        // 240, which is 4 pixels after the box ends.
        auto* delay = new QLineEdit(b.Box());
        delay->setObjectName(QStringLiteral("E_NO_Delay_CANopen"));
        delay->setGeometry(240, 112, 40, 21);
        TFpargen::Mark_Field(delay);
        // The SDO row starts at 144 and ends at 174, inside the group's height of 193.
        b.At(144);
        b.Edit("Label97", 404, nullptr, "E_SDO_TO_CANopen");
    }
    {
        TPargen_Group_Builder b(this, "GB_CAN", 1084, nullptr, 57);
        // The one combo row ends at 43, within the height of 57.
        b.Combo("L_Baud_CAN", 1085, nullptr, "CB_Baud_CAN");
    }
    {
        TPargen_Group_Builder b(this, "GB_IEC61850_Server", 1106, nullptr, 314);
        b.Addr("L_IEC61850_Server_IP", 1117, nullptr, "E_IEC61850_Server_IP");
        b.Addr("L_IEC61850_Server_SM", 1118, nullptr, "E_IEC61850_Server_SM");
        b.Addr("CB_IEC61850_Server_En_GAT", 1119, nullptr, "E_IEC61850_Server_GAT", true);
        // The DNS row has its own check box caption, like the gateway row.
        b.Addr("CB_IEC61850_Server_En_DNS", 1133, nullptr, "E_IEC61850_Server_DNS", true);
        b.Edit("L_IEC61850_Server_Port", 1107, nullptr, "E_IEC61850_Server_Port");
        // Tracing it, four address rows take the rows to 206. The port takes 206 to 236, and the
        // password field starts at 236.
        b.Secret("L_IEC61850_Server_Password", 1108, nullptr, "E_IEC61850_Server_Password");
    }
    {
        // "Enable TLS" ends at 41, "Enable Only Known Certificates" at 211.
        TPargen_Group_Builder b(this, "GB_TLS_Server", 1109, nullptr, 56);
        // The designed height of 56 holds only this row; every row from 52 down lies beyond it.
        b.At(24);
        b.Check("CB_TLS_Server_Enable", 1110, nullptr);
        b.At(52);
        // The key memo starts at 52, its row ends at 98, the key password at 128 and the two
        // certificate memos at 162 and 196.
        b.Secret_Memo("L_TLS_Server_Key", 1111, "E_TLS_Server_Key", "CB_TLS_Server_Key_Show");
        b.Secret("L_TLS_Server_Key_Pass", 1112, nullptr, "E_TLS_Server_Key_Pass");
        b.Memo("L_TLS_Server_Server_Cert", 1113, nullptr, "E_TLS_Server_Server_Cert");
        b.Memo("L_TLS_Server_Root_Cert", 1114, nullptr, "E_TLS_Server_Root_Cert");
        // This pulls the last row up 2 pixels from where the builder would put it at 196.
        b.At(194);
        b.Check("CB_TLS_Server_En_Known_Cert", 1115, nullptr);
    }
    {
        TPargen_Group_Builder b(this, "GB_NTP", 1134, nullptr, 91);
        // The two edit rows start at 22 and 52, and the group's height of 91 holds both.
        b.Edit("L_NTP_Server", 1135, nullptr, "E_NTP_Server");
        b.Edit("L_NTP_PollTime", 1136, nullptr, "E_NTP_PollTime");
    }
}

} // namespace shell
