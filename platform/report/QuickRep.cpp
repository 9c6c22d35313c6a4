#include "platform/report/QuickRep.h"

#include "platform/report/QRGenerator.h"
#include "platform/report/QRPrinter.h"

#include <utility>

namespace {

// Paper sizes in millimetres, portrait.
QSizeF MedidasPapel(TQRPaperSize Papel)
{
    switch (Papel) {
    case TQRPaperSize::A4: return {210, 297};
    case TQRPaperSize::A5: return {148, 210};
    case TQRPaperSize::A3: return {297, 420};
    case TQRPaperSize::Letter: return {215.9, 279.4};
    case TQRPaperSize::Legal: return {215.9, 355.6};
    case TQRPaperSize::Custom: break;
    }
    return {};
}

} // namespace

TQuickRep::TQuickRep(QObject *Owner) : TQRPrintable(Owner), m_printer(new TQRPrinter(this))
{
    SetBounds(0, 0, 794, 1123);
}

TQuickRep::~TQuickRep() = default;

void TQuickRep::SetOrientation(TPrinterOrientation Orientation)
{
    if (Orientation == m_page.Orientation) return;
    m_page.Orientation = Orientation;
    std::swap(m_page.Width, m_page.Length);
}

void TQuickRep::SetPaperSize(TQRPaperSize Papel)
{
    m_page.PaperSize = Papel;
    if (Papel == TQRPaperSize::Custom) return;
    QSizeF medidas = MedidasPapel(Papel);
    if (m_page.Landscape()) medidas.transpose();
    m_page.Width = medidas.width();
    m_page.Length = medidas.height();
    SetWidth(int(QRMmAPixeles(m_page.Width)));
    SetHeight(int(QRMmAPixeles(m_page.Length)));
}

void TQuickRep::Prepare()
{
    bool imprimir = true;
    if (BeforePrint) BeforePrint(this, imprimir);
    if (!imprimir) {
        m_printer->BeginDoc(QSizeF(m_page.Width, m_page.Length), m_page.Landscape());
        m_printer->EndDoc();
        return;
    }
    try {
        QRGenerarInforme(*this);
    } catch (...) {
        m_printer->EndDoc();
        throw;
    }
}

namespace {

// Fires the report's after-print event however the print ends.
struct DespuesDeImprimir
{
    TQuickRep *r;
    ~DespuesDeImprimir() { if (r->AfterPrint) r->AfterPrint(r); }
};

} // namespace

void TQuickRep::Print()
{
    Prepare();
    DespuesDeImprimir despues{this};
    m_printer->Print(m_printerSettings);
}

void TQuickRep::Print(QPrinter &Impresora)
{
    Prepare();
    DespuesDeImprimir despues{this};
    m_printer->Print(Impresora, m_printerSettings);
}

void TQuickRep::Preview()
{
    if (!OnPreview) throw EQRImpresion("El informe no tiene previsualización");
    Prepare();
    OnPreview(this);
}

TQuickRep *InformeDe(TQRPrintable *Pieza)
{
    for (TQRPrintable *p = Pieza; p; p = p->Parent())
        if (auto *informe = qobject_cast<TQuickRep *>(p)) return informe;
    return nullptr;
}
