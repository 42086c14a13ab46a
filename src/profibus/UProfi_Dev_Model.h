#pragma once
// The slave editor without its window: the slave's decoded GSD copy with its slots, the state
// of the header and option controls, the slot commands with their limit checks and the
// parameter pages (value lists, Apply and Default, manual user parameters). The window of
// the editor shows this state and forwards the user's commands to it.
#include "profibus/UProfi_Dev_Checks.h"
#include "profibus/U_GSD_Decode.h"
#include "shell/UPROFI_Network_Types.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace profibus {

// The header and option controls of the editor, as plain values.
struct TProfi_Dev_Controls {
    QString E_ID = QStringLiteral("1");
    QString E_ID_Modbus = QStringLiteral("1");
    QString E_TO_Modbus = QStringLiteral("500");
    bool CB_En_Sync = false;
    bool CB_En_Freeze = false;
    bool CB_En_Sync_Enabled = true;
    bool CB_En_Freeze_Enabled = true;
    bool CB_En_PROFI_TO = false;
    bool CB_En_Modbus_TO = false;
    bool CB_Read_Mod_Conf = false;
    bool CB_SendBroadcast = false;
};

// A message of the editor: its kind and its text, already formatted.
struct TNotice {
    TMessage::Kind kind = TMessage::Warning;
    QString text;
};

// One row of the module or slot grids.
struct TModule_Row {
    QString name;
    int32_t input = 0;
    int32_t output = 0;
    QString prm; // "Yes(n)" or "No"
};

// One row of a parameter grid.
struct TPrm_Row {
    int32_t byte = 0;
    bool has_definition = false;
    QString type;
    QString name;
    QString value;
    QString text;
};

// One row of a value list.
struct TValue_Row {
    int32_t value = 0;
    QString text;
};

class TProfi_Dev_Model {
  public:
    TProfi_Dev_Model();
    ~TProfi_Dev_Model();
    TProfi_Dev_Model(const TProfi_Dev_Model&) = delete;
    TProfi_Dev_Model& operator=(const TProfi_Dev_Model&) = delete;

    // ---- What the opener sets ------------------------------------------------------------
    QString File_GSD;
    uint8_t New_Dev = 1;
    QVector<TModulo> List_Mod_Sel;
    QVector<TModulo_Prm_Data> Lista_Prm_Data_Mod;
    QVector<uint8_t> Array_Prm_Data; // carried, never read
    QVector<uint8_t> Array_Prm_Data_Modify;
    bool App_Use_Usr_PRM_Manually = false;
    int32_t App_Len_Usr_PRM_Manually = 0;
    std::array<uint8_t, Usr_PRM_Array_Size> App_Data_Usr_PRM_Manually{};
    TProfi_Dev_Controls C;

    // The decoded GSD copy of the current show, with the slots and the edited bytes.
    std::unique_ptr<TGSD_File> GSDFile;

    // ---- Show ----------------------------------------------------------------------------
    // Decodes the GSD copy and restores the slave's stored state. Returns what the user must
    // be told: a GSD copy that is missing or cannot be read when a stored slave is modified,
    // and stored slots whose module the GSD file no longer has.
    QVector<TNotice> Show(int device_type);
    bool GSD_Unavailable() const { return gsd_unavailable_; }
    const QStringList& Dropped_Slots() const { return dropped_; }

    // ---- Slots ---------------------------------------------------------------------------
    int Module_Count() const;
    int Slot_Count() const;
    TModule& Slot(int index) const;
    const TModule& Module(int index) const;
    TModule_Row Module_Row(const TModule& m) const;
    static bool Is_Manual(const TModule& m) { return Is_Manual_Module(m.Module_Reference); }

    // The limit checks of an insertion, in their order; empty when m may be inserted.
    QVector<TMessage> Check_Insert(const TModule& m) const;
    // Inserts module `index` of the GSD file; the refusal texts, empty when inserted or when
    // there is no such module.
    QVector<TMessage> Insert_Module(int index);
    // Removes every slot, then inserts the modules in file order up to the first refusal.
    QVector<TMessage> Insert_All();
    bool Remove_Slot(int index);
    void Remove_All();
    void Add_Manual(const QString& name, const uint8_t* bytes, int count);
    bool Edit_Manual(int index, const QString& name, const uint8_t* bytes, int count);
    // Moves slot `from` to place `to` (list indices); false when nothing changes.
    bool Move_Slot(int from, int to);

    // ---- Labels --------------------------------------------------------------------------
    QString Model_Name_Label() const;
    QString Vendor_Name_Label() const;
    QString Ident_Number_Label() const;
    QString GSD_File_Name_Label() const;
    QString Prm_Data_Len_Label() const;
    QString Prm_Data_Label() const;
    QString Len_PRM_Man_Label() const;
    QString PRM_Man_Label() const;

    // ---- Parameters ----------------------------------------------------------------------
    // Slot -1 is the device (User Parameters page); 0.. a slot (Module Parameters page).
    int Prm_Count(int slot) const;
    QVector<TPrm_Row> Prm_Rows(int slot) const;
    // The bytes shown in the byte grid: on the device page the manual bytes while they are in
    // use, else the device bytes; for a slot its module-parameter bytes.
    QVector<uint8_t> Raw_Bytes(int slot) const;
    const TExt_User_Prm_Data_Ref* Prm_Ref(int slot, int row) const;
    const TExtUserPrmData* Prm_Definition(int slot, int row) const;
    QVector<TValue_Row> Value_List(int slot, int row) const;
    std::optional<int64_t> Current_Value(int slot, int row) const;
    // Apply (a typed text) and Default; true when the bytes were written. A value that is not
    // a whole number, not allowed or outside the range leaves the bytes as they were and, when
    // `refusal` is given, puts there the message saying why, with the allowed range or values;
    // without a selected parameter nothing happens and no message is given.
    bool Apply(int slot, int row, const QString& text, QString* refusal = nullptr);
    bool Apply_Default(int slot, int row, QString* refusal = nullptr);
    bool Write_Value(int slot, int row, int64_t v, QString* refusal = nullptr);

    static QString Type_Text(const TExtUserPrmData& d);
    QVector<TValue_Row> Value_List_Of(const TExtUserPrmData& d) const;

    // Manual user parameters.
    void Use_Manual_Prm(bool use);
    void Set_Manual_Prm(const uint8_t* bytes, int count);

  private:
    void Restore_Stored_Slots();
    void Append_Slot(TModule m);

    bool gsd_unavailable_ = false;
    QStringList dropped_;
};

} // namespace profibus
