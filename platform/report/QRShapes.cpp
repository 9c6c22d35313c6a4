#include "platform/report/QRShapes.h"

TQRShape::TQRShape(QObject *Owner) : TQRPrintable(Owner) {}

TQRImage::TQRImage(QObject *Owner) : TQRPrintable(Owner) {}
