/*
 * Gives every band the same starting bounds and an opaque background; child and sub-detail bands
 * then replace the default rbDetail type, which a TQRBand keeps until SetBandType is called.
 */
#include "platform/report/QRBands.h"

TQRCustomBand::TQRCustomBand(QObject *Owner) : TQRPrintable(Owner)
{
    SetBounds(0, 0, 718, 40);
    SetTransparent(false);
}

bool TQRCustomBand::DebeImprimirse()
{
    bool imprimir = true;
    if (BeforePrint) BeforePrint(this, imprimir);
    return imprimir;
}

TQRBand::TQRBand(QObject *Owner) : TQRCustomBand(Owner) {}

TQRChildBand::TQRChildBand(QObject *Owner) : TQRCustomBand(Owner)
{
    SetBandType(TQRBandType::rbChild);
}

TQRSubDetail::TQRSubDetail(QObject *Owner) : TQRCustomBand(Owner)
{
    SetBandType(TQRBandType::rbSubDetail);
}
