/*
 * Turns one report band into texts, a height and painted output. A caller reads the texts with
 * QRTextosBanda and passes that same map to QRAlturaBanda and then to QRDibujarBanda, so measuring
 * and painting work from one reading. Both take an element's area from Rectangulo, which keeps the
 * measured height and the drawn text in agreement. Parsed expressions live in the context's table,
 * so running sums survive from one band to the next.
 */
#include "platform/report/QRDraw.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRExpression.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Only the horizontal part of the alignment is kept; text starts at the top of its rectangle.
// Rectangulo measures and QRDibujarBanda draws with these same flags, so a change here moves both
// together.
int Flags(const TQRCustomLabel *e)
{
    int f = int(e->Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (e->WordWrap()) f |= Qt::TextWordWrap;
    return f;
}

QString TextoSistema(const TQRSysData *e, const TQRContexto &c)
{
    switch (e->Data()) {
    case TQRSysDataType::qrsTime: return FormatDateTime(QStringLiteral("hh:nn:ss"), c.Ahora);
    case TQRSysDataType::qrsDate: return FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.Ahora);
    case TQRSysDataType::qrsDateTime: return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), c.Ahora);
    case TQRSysDataType::qrsPageNumber: return QString::number(c.Pagina);
    case TQRSysDataType::qrsReportTitle: return c.Titulo;
    case TQRSysDataType::qrsDetailCount: return QString::number(c.Registros);
    case TQRSysDataType::qrsDetailNo: return QString::number(c.Registro);
    }
    return {};
}

QString TextoExpresion(const TQRExpr *e, TQRContexto &c)
{
    // An element without an expression prints nothing.
    if (e->Expression().trimmed().isEmpty()) return {};
    const Variant v = QRExpresionDe(e, c).Evaluar(c.Datos);
    // Numbers print through their mask, or in general format with the regional separators.
    if (v.type() == VarType::Decimal) return FormatDecimal(e->Mask(), v.decimalUnits(), v.decimalScale());
    if (v.isNumeric()) return FormatFloat(e->Mask(), v.toDouble());
    return v.toString();
}

// The rectangle the element is drawn in, band-relative: grown down by stretching, and grown
// sideways to its text by automatic sizing (anchored as it is aligned).
QRect Rectangulo(TQRPrintable *e, const QString *Texto)
{
    QRect r(e->Left(), e->Top(), e->Width(), e->Height());
    auto *l = qobject_cast<TQRCustomLabel *>(e);
    if (!l || !Texto) return r;
    const QFontMetrics m(QRFuente(l->Font()));
    if (l->AutoStretch()) {
        // The large height leaves the text room to flow down, and a width of at least 1 keeps the
        // layout rectangle from being empty when the element has no width.
        const QRect necesario = m.boundingRect(QRect(0, 0, std::max(1, r.width()), 1 << 20), Flags(l), *Texto);
        r.setHeight(std::max(r.height(), necesario.height()));
    }
    // An element that wraps or stretches keeps its width, which is what its line breaks depend on.
    if (l->AutoSize() && !l->WordWrap() && !l->AutoStretch()) {
        const int ancho = m.horizontalAdvance(*Texto);
        if (ancho > r.width()) {
            const int extra = ancho - r.width();
            // With width 50 and a text 81 wide, extra is 31: right alignment moves the left edge
            // out by 31, centring moves it 15 left and the right edge 16 right, and otherwise the
            // right edge takes all 31.
            if (l->Alignment() & Qt::AlignRight) r.adjust(-extra, 0, 0, 0);
            else if (l->Alignment() & Qt::AlignHCenter) r.adjust(-extra / 2, 0, extra - extra / 2, 0);
            else r.setWidth(ancho);
        }
        if (l->Height() < m.height()) r.setHeight(m.height());
    }
    return r;
}

void DibujarForma(QPainter &p, const TQRShape *s, const QRect &r)
{
    const TQRPen &lapiz = s->Pen();
    p.setPen(QPen(lapiz.Color, lapiz.Width, lapiz.Style));
    p.setBrush(s->BrushColor().isValid() ? QBrush(s->BrushColor()) : Qt::NoBrush);
    switch (s->Shape()) {
    // A one-pixel outline reaches one pixel past the width and height it is given, so the closed
    // shapes are drawn 1 smaller to stay inside the element.
    case TQRShapeType::qrsRectangle: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    case TQRShapeType::qrsRoundRect: p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 8, 8); break;
    case TQRShapeType::qrsCircle: p.drawEllipse(r.adjusted(0, 0, -1, -1)); break;
    case TQRShapeType::qrsHorLine: p.drawLine(r.left(), r.center().y(), r.right(), r.center().y()); break;
    case TQRShapeType::qrsVertLine: p.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom()); break;
    case TQRShapeType::qrsTopAndBottom:
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    case TQRShapeType::qrsRightAndLeft:
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
        break;
    }
}

void DibujarImagen(QPainter &p, const TQRImage *i, const QRect &r)
{
    const QImage imagen = i->Picture();
    if (imagen.isNull()) return;
    if (i->Stretch()) {
        p.drawImage(r, imagen);
        return;
    }
    // An unstretched picture keeps its own pixel size and may be larger than the element. The clip
    // cuts it to r, and save and restore keep that clip from affecting the elements drawn next.
    QRect destino(r.topLeft(), imagen.size());
    if (i->Center()) destino.moveCenter(r.center());
    p.save();
    p.setClipRect(r);
    p.drawImage(destino, imagen);
    p.restore();
}

void DibujarMarco(QPainter &p, const TQRFrame &m, const QRect &r)
{
    if (!(m.DrawTop || m.DrawBottom || m.DrawLeft || m.DrawRight)) return;
    p.setPen(QPen(m.Color, m.Width));
    if (m.DrawTop) p.drawLine(r.topLeft(), r.topRight());
    if (m.DrawBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (m.DrawLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (m.DrawRight) p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

QFont QRFuente(const TQRFont &Fuente)
{
    QFont f(Fuente.Name);
    // Points become pixels at 96 per inch: 10 points give 13.33, rounded to 13. The minimum of 1
    // is there because QFont does not accept a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(Fuente.Size * kQRPixelesPorPulgada / 72.0))));
    f.setBold(Fuente.Bold);
    f.setItalic(Fuente.Italic);
    f.setUnderline(Fuente.Underline);
    return f;
}

// The table holds shared pointers, so the returned reference stays valid when later insertions
// rearrange it. Contexto.Expresiones must be set before the call.
TQRExpresion &QRExpresionDe(const TQRExpr *Elemento, TQRContexto &Contexto)
{
    auto &leidas = *Contexto.Expresiones;
    auto it = leidas.find(Elemento);
    if (it == leidas.end())
        it = leidas.insert(Elemento, std::make_shared<TQRExpresion>(Elemento->Expression()));
    return *it.value();
}

QString QRTextoElemento(TQRCustomLabel *Elemento, TQRContexto &Contexto)
{
    QString texto;
    if (auto *l = qobject_cast<TQRLabel *>(Elemento)) {
        texto = l->Caption();
    } else if (auto *t = qobject_cast<TQRDBText *>(Elemento)) {
        // An element with its own data set ignores the context's; without one it follows whichever
        // data set the generator is printing.
        TDataSet *datos = t->DataSet() ? t->DataSet() : Contexto.Datos;
        const TField *campo = datos && datos->Active() ? datos->FindField(t->DataField()) : nullptr;
        if (campo) texto = campo->DisplayText();
    } else if (auto *m = qobject_cast<TQRMemo *>(Elemento)) {
        texto = m->Lines().join(u'\n');
    } else if (auto *x = qobject_cast<TQRExpr *>(Elemento)) {
        texto = TextoExpresion(x, Contexto);
    } else if (auto *s = qobject_cast<TQRSysData *>(Elemento)) {
        texto = s->Text() + TextoSistema(s, Contexto);
    }
    // The handler runs after the text is built, and on each reading, so a band whose texts are
    // read again for a new page calls it again.
    if (Elemento->OnPrint) Elemento->OnPrint(Elemento, texto);
    return texto;
}

TQRTextosBanda QRTextosBanda(TQRCustomBand *Banda, TQRContexto &Contexto)
{
    TQRTextosBanda textos;
    for (TQRPrintable *e : Banda->ControlList())
        if (auto *l = qobject_cast<TQRCustomLabel *>(e); l && e->Enabled())
            textos.insert(e, QRTextoElemento(l, Contexto));
    return textos;
}

int QRAlturaBanda(TQRCustomBand *Banda, const TQRTextosBanda &Textos)
{
    int alto = Banda->Height();
    for (TQRPrintable *e : Banda->ControlList()) {
        auto *l = qobject_cast<TQRCustomLabel *>(e);
        if (!e->Enabled() || !l || !l->AutoStretch()) continue;
        const QString texto = Textos.value(e);
        // bottom() is the last row inside, hence the 1: an element at top 10 stretched to height
        // 50 has bottom() 59 and needs a band of 60.
        alto = std::max(alto, Rectangulo(e, &texto).bottom() + 1);
    }
    return alto;
}

void QRDibujarBanda(QPainter &Pintor, TQRCustomBand *Banda, int X, int Y, int Alto,
                    const TQRTextosBanda &Textos, QList<TQRTextoPagina> &Colocados)
{
    Pintor.save();
    Pintor.translate(X, Y);
    if (!Banda->Transparent()) Pintor.fillRect(QRect(0, 0, Banda->Width(), Alto), Banda->Color());
    for (TQRPrintable *e : Banda->ControlList()) {
        if (!e->Enabled()) continue;
        if (auto *l = qobject_cast<TQRCustomLabel *>(e)) {
            const QString texto = Textos.value(e);
            const QRect r = Rectangulo(e, &texto);
            if (!e->Transparent()) Pintor.fillRect(r, e->Color());
            Pintor.setFont(QRFuente(e->Font()));
            Pintor.setPen(e->Font().Color);
            Pintor.drawText(r, Flags(l), texto);
            DibujarMarco(Pintor, e->Frame(), r);
            // Recorded in page coordinates, since the export filters know nothing of bands. Empty
            // texts are left out, and shapes and images are not recorded, so exports contain text
            // only.
            if (!texto.isEmpty()) Colocados << TQRTextoPagina{r.translated(X, Y), texto, l->Alignment()};
        } else if (auto *s = qobject_cast<TQRShape *>(e)) {
            DibujarForma(Pintor, s, Rectangulo(e, nullptr));
        } else if (auto *i = qobject_cast<TQRImage *>(e)) {
            const QRect r = Rectangulo(e, nullptr);
            if (!e->Transparent()) Pintor.fillRect(r, e->Color());
            DibujarImagen(Pintor, i, r);
            DibujarMarco(Pintor, e->Frame(), r);
        }
    }
    // The band's frame goes last so that no element's background covers it.
    DibujarMarco(Pintor, Banda->Frame(), QRect(0, 0, Banda->Width(), Alto));
    Pintor.restore();
}
