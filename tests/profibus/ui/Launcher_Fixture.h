#pragma once
// The network window over two slaves with one table window handed to it, as the launcher tests
// of the protocol tables use it: select a slave, click the launcher, act while the table window
// is open.
#include "../Network_Test_Util.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "support/TempDir.h"
#include "tables/ui/UTable_Grid.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace network_test {

// The texts of a grid row, columns 0 to columns - 1.
inline QStringList Row_Cells(const tables::TTable_Grid* grid, int row, int columns) {
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << grid->Cell(c, row);
    return cells;
}

template <typename Window> class TLauncher_Fixture : public ::testing::Test {
  protected:
    // Opens the network window of the device type over Net_Profi_two_slaves.xml, with `window`
    // as its table window of the member `slot`.
    void Open_Network(int deviceType, const char* productCode,
                      tables::TTable_Window* TFPROFI_Network::*slot) {
        shell::Set_Device_Type(deviceType);
        shell::App().Conf_Dir = conf.Path();
        shell::App().Product_Code = QString::fromLatin1(productCode);
        shell::Set_Files();
        conf.Write(QStringLiteral("Net_Profi.xml"),
                   Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));
        net = std::make_unique<TFPROFI_Network>();
        (*net).*slot = &window;
        net->show();
    }
    void TearDown() override {
        net.reset();
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    void Select(QTreeWidgetItem* item) {
        net->TW->clearSelection();
        item->setSelected(true);
    }
    // Clicks the launcher; `inside` runs while the table window is open and closes it (a
    // window `inside` leaves open is closed).
    bool Launch_With(QPushButton* launcher, const std::function<void()>& inside) {
        bool opened = false;
        QTimer::singleShot(0, &window, [&] {
            opened = window.isVisible();
            if (opened) inside();
            if (window.isVisible()) window.reject();
        });
        launcher->click();
        QCoreApplication::processEvents();
        return opened;
    }

    testing_support::TempDir conf;
    Window window;
    std::unique_ptr<TFPROFI_Network> net;
};

} // namespace network_test
