#pragma once
// The byte-map window of a slave's CAN frames, in two twins: TFRec_Info (receive frames: each
// CAN byte goes to a byte of the slave's outputs) and TF_Sen_Info (send frames: each CAN byte
// is taken from a byte of its inputs). The list on the left holds one line per frame; the eight
// byte rows show the map of the frame selected there. The opener presets the window and takes
// Data_arr back after OK; nothing is checked.
#include "tables/UCAN_Frames.h"
#include "tables/ui/UTable_Window.h"

#include <QDialog>
#include <QVector>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// A table window without a table: the frame's title panel and its OK and Cancel.
class TCAN_Info_Window : public tables::TTable_Window {
    Q_OBJECT
  public:
    // The texts of one twin: caption, description, OK, Cancel, the two headings, the text
    // before list 1 (the others follow it), the text after list 1, the "Not in use" mark.
    struct TTexts {
        int Caption, Ok, Cancel, CobID, Bytes, Before_First, After_First, Not_In_Use;
        const char* Description;
        const char* Before_Name; // object-name stem of the text before each list
    };

    TCAN_Info_Window(const QString& instance_name, const TTexts& texts, QWidget* parent);

    // The byte maps, one per frame, in the order of the lines of LB_CobID.
    QVector<tables::TRecInfo> Data_arr;

    // What the opener does before showing: the frames' identifiers and byte maps, the byte
    // lists ("None", then "1" .. choices, none selected) and the caption.
    void Preset(const QStringList& ids, const QVector<tables::TRecInfo>& maps, int choices,
                const QString& caption);

    void Set_Lang() override;
    // True when a byte map differs from the preset.
    bool Is_Changed() const override { return Data_arr != preset_; }
    void LB_CobIDClick();
    // Byte list k (1 to 8) changed by the user to item `index`.
    void CB_ByteChange(int k, int index);

    QLabel* ST_CobID = nullptr;
    QLabel* ST_Bytes = nullptr;
    QListWidget* LB_CobID = nullptr;
    std::array<QWidget*, 8> Panel{};
    std::array<QLabel*, 8> ST_Before{};
    std::array<QComboBox*, 8> CB_Byte{};
    std::array<QLabel*, 8> ST_PROFIBUS_Byte{};
    std::array<QLabel*, 8> L_NotInUse_Byte{};

  private:
    TTexts texts_;
    QVector<tables::TRecInfo> preset_;
};
