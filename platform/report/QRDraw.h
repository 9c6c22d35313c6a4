#pragma once
// Drawing of one band and its elements on a page: the text each element prints for the
// current record and page, the height a band takes once its stretching elements have grown,
// and the painting itself. Fonts are sized in pixels (points at 96 per inch) so that pages
// measure the same on every device.
#include "platform/rtl/DateTime.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QPainter;
class TDataSet;
class TQRCustomBand;
class TQRCustomLabel;
class TQRExpr;
class TQRExpresion;
class TQRPrintable;
struct TQRFont;
struct TQRTextoPagina;

// What elements read while a band prints.
struct TQRContexto
{
    TDataSet *Datos = nullptr;
    int Pagina = 0;
    QString Titulo;
    int Registro = 0;        // records printed so far, this one included
    int Registros = 0;       // records in the data set
    TDateTime Ahora = 0;
    // The read expressions of TQRExpr elements (with their running sums).
    QHash<const TQRExpr *, std::shared_ptr<TQRExpresion>> *Expresiones = nullptr;
};

QFont QRFuente(const TQRFont &Fuente);
// The expression of an element, read once per run.
TQRExpresion &QRExpresionDe(const TQRExpr *Elemento, TQRContexto &Contexto);
// The text an element prints now, after its print event.
QString QRTextoElemento(TQRCustomLabel *Elemento, TQRContexto &Contexto);
// The texts of the band's enabled text elements for this print, each read once.
using TQRTextosBanda = QHash<const TQRPrintable *, QString>;
TQRTextosBanda QRTextosBanda(TQRCustomBand *Banda, TQRContexto &Contexto);
// The height the band takes: its own, or more where stretching elements need it.
int QRAlturaBanda(TQRCustomBand *Banda, const TQRTextosBanda &Textos);
// Paints the band with height Alto at (X, Y) and adds the texts it placed to Colocados.
void QRDibujarBanda(QPainter &Pintor, TQRCustomBand *Banda, int X, int Y, int Alto,
                    const TQRTextosBanda &Textos, QList<TQRTextoPagina> &Colocados);
