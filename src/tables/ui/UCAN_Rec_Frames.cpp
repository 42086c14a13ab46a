/*
 * Provides the factory that creates a receive-frame window under the given parent.
 */
#include "tables/ui/UCAN_Rec_Frames.h"

QDialog* Create_FCAN_Rec_Frames(QWidget* parent) {
    return new tables::TFCAN_Rec_Frames(parent);
}
