/*
 * Builds a group band typed from the start as a group header.
 */
#include "platform/report/QRGroup.h"

TQRGroup::TQRGroup(QObject *Owner) : TQRCustomBand(Owner)
{
    SetBandType(TQRBandType::rbGroupHeader);
}
