#pragma once
// The converter models: per device type the texts and codes of the model and the layout of
// the main window's step buttons.
#include <QString>
#include <QVector>

namespace shell {

struct TModel_Row {
    int type;
    const char* title;      // main window caption
    const char* code;       // software code (Product_Code)
    const char* desc;       // description (Product_Desc)
    const char* about_desc; // description of the About window
    const char* version;    // built-in version
    const char* hw_code;    // hardware code
    const char* doc_code;   // document code
};

// True for the device types that have a row (0 to 16 and 1006).
bool Is_Known_Device_Type(int type);
// The row of the device type; a type without a row takes the row of device type 0.
const TModel_Row& Model_Row(int type);
// The row whose codes are used without the " - Lite" suffix (About window, links, version
// check): device type 1006 uses the row of device type 6.
const TModel_Row& Model_Plain_Row(int type);
// The code sent to the version service.
QString Version_Check_Code(int type);
// The version written into the comment of configuration files of the type.
QString Model_Version(int type);

// Web addresses of the maker's server.
QString Web_Host();
QString Home_Page_Url(int type);
QString Download_Url(int type);
// The caption of the update link: an anchor to the download page with the given text.
QString Update_Link_Caption(int type, const QString& text);

// One control of the main window as the device type places it.
struct TPlaced_Control {
    QString name; // control name
    bool visible = false;
    int left = 0;
    int top = 0;
};

struct TMain_Layout {
    QVector<TPlaced_Control> controls; // every step button and step label, shown or hidden
    int webLabelLeft = 565;
    int webLabelTop = 0;
    int clientWidth = 694;
    int clientHeight = 0;
    int shape1Top = 0;     // separator line, 101 pixels above the bottom
    int panelHeight = 100; // bottom panel
    const TPlaced_Control* Find(const QString& name) const;
};

// Size of a step button.
constexpr int Step_Button_Width = 170;
constexpr int Step_Button_Height = 36;

TMain_Layout Main_Layout(int type);

} // namespace shell
