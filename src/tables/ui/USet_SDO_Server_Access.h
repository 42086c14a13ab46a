#pragma once
#include "tables/ui/UCANopen_Window.h"

namespace tables {

class TFSet_SDO_Server_Access : public TCANopen_Window {
    Q_OBJECT
  public:
    explicit TFSet_SDO_Server_Access(QWidget* parent = nullptr);
    // The frame's walk, then no index and sub-index twice over both pages.
    bool Controllo_dati() override;
};

} // namespace tables
