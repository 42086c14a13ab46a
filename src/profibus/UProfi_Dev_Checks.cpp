/*
 * Turns the text of the slave editor's fields and byte grids into checked bytes and text numbers,
 * keeping no state between calls. The grid helpers fix the layout shared by both manual dialogs.
 * Read_Conf_Module and Read_Usr_Prm read their cells through Read_Hex_Cell and report a refusal as
 * a text number. Check_OK runs the editor's checks in a fixed order, stopping at the first
 * refusal.
 */
#include "profibus/UProfi_Dev_Checks.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace profibus {

int Hex_Grid_Rows(int byte_count) {
    // A zero or negative count still gets one row, so the grid is never empty; otherwise whole
    // rows round up, e.g. 17 bytes give 2 rows and 16 give 1.
    if (byte_count <= 0) return 1;
    return (byte_count + 15) / 16;
}

QString Hex_Row_Caption(int row) {
    return QStringLiteral("%1").arg(16 * (row - 1), 2, 16, QLatin1Char('0')).toUpper();
}

QString Hex_Byte(uint8_t b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

QString Hex_Byte_List(const uint8_t* bytes, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("0x") + Hex_Byte(bytes[i]);
    return parts.join(QStringLiteral(", "));
}

std::optional<int32_t> Read_Hex_Cell(const QString& cell) {
    // Surrounding spaces are dropped before the prefix is added, so " 1a " is read as "0x1a".
    return shell::Str_To_Int(QStringLiteral("0x") + cell.trimmed());
}

bool Check_Conf_Module(uint8_t b0, int32_t n) {
    if ((b0 & 0x30) != 0) return n == 1; // compact format
    int length_bytes = 0;
    // Bits 7-6 give the length bytes: 00 none, 01 or 10 one, 11 two; e.g. b0 = 0xC3 needs 1 + 2 +
    // 3 = 6 bytes.
    switch (b0 >> 6) {
    case 0:
        length_bytes = 0;
        break;
    case 1:
    case 2:
        length_bytes = 1;
        break;
    default:
        length_bytes = 2;
        break;
    }
    return n == 1 + length_bytes + (b0 & 0x0F);
}

TConf_Module_Entry Read_Conf_Module(const QStringList& cells) {
    TConf_Module_Entry e;
    bool ended_by_empty = false;
    bool bad = false;
    // Cells are taken in order up to the first empty one; entries past the end of the list count
    // as empty.
    for (int i = 0; i < Add_Module_Cells; ++i) {
        const QString t = i < cells.size() ? cells[i].trimmed() : QString();
        if (t.isEmpty()) {
            ended_by_empty = true;
            break;
        }
        const auto v = Read_Hex_Cell(t);
        if (!v || *v < 0 || *v > 255) {
            bad = true;
            break;
        }
        // Only 21 bytes are stored, but the count keeps running, so a longer entry reaches
        // Check_Conf_Module with its true length and is refused there.
        if (e.len_Conf_Mod < Manual_Module_Bytes)
            e.Conf_Module[static_cast<size_t>(e.len_Conf_Mod)] = static_cast<uint8_t>(*v);
        ++e.len_Conf_Mod;
    }
    // A non-byte cell, all 32 cells filled or an empty first cell give 365.
    if (bad || !ended_by_empty || e.len_Conf_Mod == 0) {
        e.error_text = 365;
        return e;
    }
    if (!Check_Conf_Module(e.Conf_Module[0], e.len_Conf_Mod)) e.error_text = 366;
    return e;
}

TUsr_Prm_Count Usr_Prm_Count(const QString& text) {
    TUsr_Prm_Count c;
    int n = shell::Str_To_Int_Def(text, 0);
    if (n < 0) n = 0;
    // E.g. "300" gives count 237, clamp_text true and (237 + 15) / 16 = 15 rows.
    if (n > Max_Manual_User_Prm) {
        c.clamp_text = true;
        n = Max_Manual_User_Prm;
    }
    c.count = n;
    c.rows = Hex_Grid_Rows(n);
    return c;
}

TUsr_Prm_Entry Read_Usr_Prm(const QString& count_text, const QStringList& cells) {
    TUsr_Prm_Entry e;
    int n = shell::Str_To_Int_Def(count_text, 0);
    if (n < 0) n = 0;
    // The count field never holds more than 237 (its change handler clamps it); keep the
    // bytes inside the array all the same.
    if (n > Max_Manual_User_Prm) n = Max_Manual_User_Prm;
    for (int j = 0; j < n; ++j) {
        const QString t = j < cells.size() ? cells[j].trimmed() : QString();
        // Each of the first n cells must hold a byte; a missing or empty cell refuses the whole
        // entry with 358 and leaves len_User_PRM at 0.
        const auto v = t.isEmpty() ? std::nullopt : Read_Hex_Cell(t);
        if (!v || *v < 0 || *v > 255) {
            e.error_text = 358;
            return e;
        }
        e.User_PRM[static_cast<size_t>(j)] = static_cast<uint8_t>(*v);
    }
    e.len_User_PRM = n;
    return e;
}

bool Controlla_ID(const QString& e_id) {
    // Text that is no number falls back to 1000 and so fails the 0-126 range.
    const int32_t id = shell::Str_To_Int_Def(e_id, 1000);
    return id >= 0 && id <= 126;
}

TOK_Result Check_OK(const TOK_Input& in) {
    TOK_Result r;
    if (!Controlla_ID(in.E_ID)) {
        r.messages.push_back({TMessage::Error, 333});
        return r;
    }
    // The Modbus ID is turned into a number when the slave is stored; a text that is no number
    // is refused here, so no half-filled slave record can arise.
    if (in.ID_Modbus_Shown && !shell::Str_To_Int(in.E_ID_Modbus)) {
        r.messages.push_back({TMessage::Error, Text_Modbus_ID_Not_Number});
        return r;
    }
    // A slave without slots only warns: the checks go on and may still pass with this warning in
    // the list.
    if (in.slot_count == 0) r.messages.push_back({TMessage::Warning, 331});
    if (in.CB_En_Modbus_TO) {
        // An unreadable timeout falls back to 9000000, outside the 100-8000000 range, so it is
        // refused like a number out of range.
        const int32_t to = shell::Str_To_Int_Def(in.E_TO_Modbus, 9000000);
        if (to < 100 || to > 8000000) {
            r.messages.push_back({TMessage::Warning, 332});
            return r;
        }
    }
    if (in.CB_SendBroadcast && in.input_bytes > 0) {
        r.messages.push_back({TMessage::Warning, 876});
        return r;
    }
    r.passed = true;
    return r;
}

bool Shows_ID_Modbus(int device_type) {
    // Types 2-8 and 11-16 hide the Modbus ID; every other number, unknown ones included, shows it.
    switch (device_type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return false;
    default:
        return true;
    }
}

QString Text_With(int n, const QString& detail) {
    QString t = shell::LT(n);
    if (t.contains(QLatin1String("%1"))) return t.replace(QLatin1String("%1"), detail);
    // A text that is empty or only spaces is dropped and the detail stands alone.
    if (t.trimmed().isEmpty()) return detail;
    return t + QLatin1Char('\n') + detail;
}


} // namespace profibus
