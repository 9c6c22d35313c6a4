/*
 * Lays out a report over its records and hands finished pages to the printer. The constructor
 * sorts the bands by role and reads the expressions; Ejecutar then walks the records, Registro
 * prints what belongs to one of them, and bands go through Imprimir, which decides on page breaks.
 * m_contexto carries the page, record and data set that texts read, and m_y the height reached on
 * the page. NuevaPagina and TerminarPagina open and close the page's painter, so a band may print
 * only between them.
 */
#include "platform/report/QRGenerator.h"

#include "platform/db/DataSet.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRExpression.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"

#include <QPainter>
#include <QPicture>

namespace {

class Generador
{
public:
    explicit Generador(TQuickRep &Informe) : m_informe(Informe), m_impresora(*Informe.QRPrinter())
    {
        for (TQRPrintable *p : Informe.ControlList()) {
            if (auto *g = qobject_cast<TQRGroup *>(p)) {
                if (g->Enabled() && !g->Expression().isEmpty())
                    m_grupos.push_back({g, std::make_unique<TQRExpresion>(g->Expression()), {}});
                continue;
            }
            if (auto *s = qobject_cast<TQRSubDetail *>(p)) { m_subDetalles << s; continue; }
            if (auto *h = qobject_cast<TQRChildBand *>(p)) { m_hijas << h; continue; }
            auto *b = qobject_cast<TQRCustomBand *>(p);
            if (!b) continue;
            // Expressions are read before any record, so a sum in a late band such as the summary
            // counts from the first record.
            for (TQRPrintable *e : b->ControlList()) RegistrarExpresion(e);
            // SubDetalle prints these with their rows, so they must not also take a role by band
            // type.
            if (EsCabeceraSubDetalle(Informe, b)) continue;
            switch (b->BandType()) {
            case TQRBandType::rbTitle: m_titulo = b; break;
            case TQRBandType::rbPageHeader: m_cabecera = b; break;
            case TQRBandType::rbColumnHeader: m_cabeceraColumnas = b; break;
            case TQRBandType::rbDetail: m_detalle = b; break;
            case TQRBandType::rbPageFooter: m_pie = b; break;
            case TQRBandType::rbSummary: m_resumen = b; break;
            default: break;
            }
        }
        for (auto &g : m_grupos)
            for (TQRCustomBand *b : {static_cast<TQRCustomBand *>(g.banda), g.banda->FooterBand()})
                if (b)
                    for (TQRPrintable *e : b->ControlList()) RegistrarExpresion(e);
        for (TQRCustomBand *b : std::as_const(m_hijas))
            for (TQRPrintable *e : b->ControlList()) RegistrarExpresion(e);
        for (TQRCustomBand *b : std::as_const(m_subDetalles))
            for (TQRPrintable *e : b->ControlList()) RegistrarExpresion(e);
        m_contexto.Expresiones = &m_expresiones;
        m_contexto.Titulo = Informe.ReportTitle();
        m_contexto.Ahora = Now();
        m_contexto.Datos = Informe.DataSet();
    }

    void Ejecutar()
    {
        const TQRPage &pagina = m_informe.Page();
        m_impresora.BeginDoc(QSizeF(pagina.Width, pagina.Length), pagina.Landscape());
        TDataSet *datos = m_informe.DataSet();
        const bool conDatos = datos && datos->Active();
        if (conDatos) datos->First();
        const bool vacio = !conDatos || datos->Eof();
        // A data set that is closed or has no rows can end the report here with no page added. A
        // report without a data set goes on and prints one record.
        if (datos && vacio && !m_informe.PrintIfEmpty()) {
            m_impresora.EndDoc();
            return;
        }
        m_contexto.Registros = conDatos ? datos->RecordCount() : (datos ? 0 : 1);
        NuevaPagina();
        Imprimir(m_titulo);
        bool cancelado = false;
        if (!datos) {
            Registro(nullptr, true);
        } else if (conDatos) {
            bool primero = true;
            while (!datos->Eof()) {
                if (Cancelado()) { cancelado = true; break; }
                Registro(datos, primero);
                primero = false;
                datos->Next();
            }
            // Groups still open are closed from the innermost out; if no record was printed, none
            // was opened.
            if (!cancelado && !primero)
                for (auto it = m_grupos.rbegin(); it != m_grupos.rend(); ++it) Imprimir(it->banda->FooterBand());
        }
        if (!cancelado) Imprimir(m_resumen);
        TerminarPagina(true);
        m_impresora.EndDoc();
    }

private:
    static bool EsCabeceraSubDetalle(TQuickRep &Informe, const TQRCustomBand *Banda)
    {
        for (TQRPrintable *p : Informe.ControlList())
            if (auto *s = qobject_cast<TQRSubDetail *>(p); s && s->HeaderBand() == Banda) return true;
        return false;
    }

    struct Grupo
    {
        TQRGroup *banda;
        std::unique_ptr<TQRExpresion> expresion;
        QStringList clave;
    };

    void RegistrarExpresion(TQRPrintable *e)
    {
        // The contains test matters because a band can be reached by more than one loop of the
        // constructor, and a second entry in m_sumas would add each record twice.
        if (auto *x = qobject_cast<TQRExpr *>(e); x && !x->Expression().trimmed().isEmpty() && !m_expresiones.contains(x)) {
            auto leida = std::make_shared<TQRExpresion>(x->Expression());
            if (leida->TieneSumas()) m_sumas << x;
            m_expresiones.insert(x, leida);
        }
    }

    bool Cancelado() const
    {
        return m_impresora.Aborted() || (m_informe.Cancelled && m_informe.Cancelled());
    }

    void Acumular(const QObject *Maestro, TDataSet *Datos)
    {
        for (const TQRExpr *x : std::as_const(m_sumas)) {
            // An expression without a master counts the report's own records; one whose master is
            // a sub-detail band counts that band's rows.
            const QObject *suyo = x->Master() ? x->Master() : &m_informe;
            if (suyo == Maestro) m_expresiones.value(x)->Acumular(Datos);
        }
    }

    void Registro(TDataSet *Datos, bool Primero)
    {
        // Groups: the first level whose value changed closes the groups from the innermost
        // up to it (read on the record before) and opens them again.
        int cambio = Primero ? 0 : -1;
        // Keys are stored even past the first change. With two groups, a change in the outer one
        // gives 0, so both close, inner first, and both open again; a change in the inner alone
        // gives 1 and leaves the outer open.
        for (int i = 0; i < int(m_grupos.size()); ++i) {
            QStringList clave = m_grupos[i].expresion->Clave(Datos);
            if (cambio < 0 && clave != m_grupos[i].clave) cambio = i;
            m_grupos[i].clave = std::move(clave);
        }
        if (cambio >= 0 && !Primero) {
            // Footers must show the last record of the group being closed, so the data set steps
            // back and then returns.
            Datos->Prior();
            for (int i = int(m_grupos.size()) - 1; i >= cambio; --i) Imprimir(m_grupos[i].banda->FooterBand());
            Datos->Next();
        }
        if (cambio >= 0)
            for (int i = cambio; i < int(m_grupos.size()); ++i) Imprimir(m_grupos[i].banda);
        ++m_contexto.Registro;
        // Added after the footers and headers but before the detail: the footer of a closing group
        // leaves out the new record, while the detail's running totals include it.
        Acumular(&m_informe, Datos);
        Imprimir(m_detalle);
        for (TQRSubDetail *s : std::as_const(m_subDetalles)) SubDetalle(s);
        if (m_contexto.Registros > 0) {
            const int progreso = m_contexto.Registro * 100 / m_contexto.Registros;
            if (progreso != m_progreso) m_impresora.SetProgress(m_progreso = progreso);
        }
    }

    void SubDetalle(TQRSubDetail *Banda)
    {
        TDataSet *datos = Banda->DataSet();
        if (!Banda->Enabled() || !datos || !datos->Active()) return;
        TDataSet *anterior = m_contexto.Datos;
        // Expressions, and elements without a data set of their own, now read these rows; the
        // former data set is put back after the last one.
        m_contexto.Datos = datos;
        datos->First();
        if (Banda->HeaderBand() && (!datos->Eof() || Banda->PrintIfEmpty())) {
            Imprimir(Banda->HeaderBand());
            // The header's own handler may have moved the rows (a range set on them).
            datos->First();
        }
        for (; !datos->Eof(); datos->Next()) {
            Acumular(Banda, datos);
            Imprimir(Banda);
        }
        m_contexto.Datos = anterior;
    }

    int Limite() const
    {
        const TQRPage &p = m_informe.Page();
        // Measured from the top of the sheet, as m_y is. An enabled footer's room is reserved even
        // on a last page that prints no footer.
        int limite = int(QRMmAPixeles(p.Length - p.BottomMargin));
        if (m_pie && m_pie->Enabled()) limite -= m_pie->Height();
        return limite;
    }

    void Imprimir(TQRCustomBand *Banda, bool Cabecera = false)
    {
        if (!Banda || !Banda->Enabled() || !Banda->DebeImprimirse()) return;
        // m_cuerpo is false until a body band has printed on the page, so a forced break on a
        // fresh page does not leave a blank one.
        if (!Cabecera && m_cuerpo && Banda->ForceNewPage()) NuevaPagina();
        TQRTextosBanda textos = QRTextosBanda(Banda, m_contexto);
        const int alto = QRAlturaBanda(Banda, textos);
        // A band taller than the page is drawn once the page holds no body band, instead of
        // breaking again. Headers and footers skip the test, since starting or ending a page is
        // what prints them.
        if (!Cabecera && m_cuerpo && m_y + alto > Limite()) {
            NuevaPagina();
            // The texts are read again: page numbers and the like belong to the new page.
            textos = QRTextosBanda(Banda, m_contexto);
        }
        QRDibujarBanda(m_pintor, Banda, m_x, m_y, alto, textos, m_colocados);
        m_y += alto;
        if (!Cabecera) m_cuerpo = true;
        // Sums are cleared after painting, so a group footer shows its total and the next group
        // starts from 0.
        for (TQRPrintable *e : Banda->ControlList())
            if (auto *x = qobject_cast<TQRExpr *>(e); x && x->ResetAfterPrint() && m_expresiones.contains(x))
                QRExpresionDe(x, m_contexto).Reiniciar();
        // Children follow their parent and inherit Cabecera, so those of a page header cannot
        // start a page either.
        for (TQRChildBand *h : std::as_const(m_hijas))
            if (h->ParentBand() == Banda) Imprimir(h, Cabecera);
    }

    void NuevaPagina()
    {
        // The old page closes before the number rises, so its footer still shows its own number.
        if (m_pintor.isActive()) TerminarPagina(false);
        const TQRPage &p = m_informe.Page();
        ++m_contexto.Pagina;
        m_pagina = QPicture();
        m_colocados.clear();
        m_pintor.begin(&m_pagina);
        m_pintor.fillRect(QRect(QPoint(0, 0), m_impresora.PaperSizePixels()), Qt::white);
        m_x = int(QRMmAPixeles(p.LeftMargin));
        m_y = int(QRMmAPixeles(p.TopMargin));
        m_cuerpo = false;
        if (m_contexto.Pagina > 1 || m_informe.FirstPageHeader()) Imprimir(m_cabecera, true);
        Imprimir(m_cabeceraColumnas, true);
    }

    void TerminarPagina(bool Ultima)
    {
        if (m_pie && (!Ultima || m_informe.LastPageFooter())) {
            const TQRPage &p = m_informe.Page();
            m_y = int(QRMmAPixeles(p.Length - p.BottomMargin)) - m_pie->Height();
            Imprimir(m_pie, true);
        }
        // The painter must end before the recording is handed over and before NuevaPagina replaces
        // m_pagina.
        m_pintor.end();
        m_impresora.AddPage(m_pagina, m_colocados);
    }

    TQuickRep &m_informe;
    TQRPrinter &m_impresora;
    TQRContexto m_contexto;
    QHash<const TQRExpr *, std::shared_ptr<TQRExpresion>> m_expresiones;
    QList<const TQRExpr *> m_sumas;
    std::vector<Grupo> m_grupos;
    QList<TQRSubDetail *> m_subDetalles;
    QList<TQRChildBand *> m_hijas;
    TQRCustomBand *m_titulo = nullptr;
    TQRCustomBand *m_cabecera = nullptr;
    TQRCustomBand *m_cabeceraColumnas = nullptr;
    TQRCustomBand *m_detalle = nullptr;
    TQRCustomBand *m_pie = nullptr;
    TQRCustomBand *m_resumen = nullptr;
    QPicture m_pagina;
    // Declared after m_pagina so that it is destroyed first; a painter must not outlive the device
    // it paints on.
    QPainter m_pintor;
    QList<TQRTextoPagina> m_colocados;
    int m_x = 0;
    int m_y = 0;
    bool m_cuerpo = false;
    int m_progreso = -1;
};

} // namespace

void QRGenerarInforme(TQuickRep &Informe)
{
    // Each run gets a new Generador, so sums, groups and page numbers start afresh.
    Generador(Informe).Ejecutar();
}
