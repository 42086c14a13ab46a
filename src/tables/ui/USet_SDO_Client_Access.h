/*
 * Declares the SDO client access window: a CANopen frame window that adds nothing of its own.
 */
#pragma once
#include "tables/ui/UCANopen_Window.h"

namespace tables {

class TFSet_SDO_Client_Access : public TCANopen_Window {
    Q_OBJECT
  public:
    explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
};

} // namespace tables
