#pragma once
// "Set Topic" / "Set Template": edits the text of one cell of the MQTT topic window in a larger
// text box, beside a legend of the keywords the converter replaces inside a template. The
// opener sets TopicTemplate, Working_Mode, Pub_Sub and the text, shows it, and after OK takes
// the whole text back (line breaks included). The editor checks nothing.
#include "tables/ui/UTable_Window.h"

#include <QStringList>

class QPlainTextEdit;
class QSplitter;
class QTableWidget;

namespace tables {

class TFTopicTemplate : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFTopicTemplate(QWidget* parent = nullptr);

    // 1: the cell is an Input Template cell ("Set Template", legend filled); 0: any other cell.
    int TopicTemplate = 0;
    int Working_Mode = 0;
    // 0: the cell is on the publish page; 1: on the subscribe page.
    int Pub_Sub = 0;

    // The text box: cleared, then the cell's text.
    void Set_Text(const QString& text);
    QString Text() const;

    void Set_Lang() override;
    // Rebuilds the legend for TopicTemplate.
    void Laod_Keywords();

    QWidget* Panel1 = nullptr;
    QPlainTextEdit* RE_TopicTemplate = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* P_Legend = nullptr;
    QLabel* L_List_Keywords = nullptr;
    QTableWidget* ASG_Keywords = nullptr;

  protected:
    void FormShow() override;
};

} // namespace tables
