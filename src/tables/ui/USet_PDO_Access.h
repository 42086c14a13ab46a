/*
 * Declares the PDO access window: a CANopen frame window with nothing added.
 */
#pragma once
#include "tables/ui/UCANopen_Window.h"

namespace tables {

class TFSet_PDO_Access : public TCANopen_Window {
    Q_OBJECT
  public:
    explicit TFSet_PDO_Access(QWidget* parent = nullptr);
};

} // namespace tables
