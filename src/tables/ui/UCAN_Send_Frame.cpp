/*
 * Provides the factory that creates a send-frame window under the given parent.
 */
#include "tables/ui/UCAN_Send_Frame.h"

QDialog* Create_FCAN_Send_Frame(QWidget* parent) {
    return new tables::TFCAN_Send_Frame(parent);
}
