#pragma once
// TInformeLineasDocumento: what the listings of request lines and of offer lines share. One
// statement over the document lines (L) joined with their headers, inside the selection's
// ranges, delivery dates and states, ordered by the selection's ordering; the lines print in
// a detail band under two groups: an outer supplier group (ordering by supplier only) and an
// inner group of the ordering (document, our reference or date), each with its footer of
// subtotals, and a footer of totals for the listing.
//
// A listing describes its orderings (TOrdenacion): the report title, the ORDER BY, the inner
// group's column and captions and what the first two detail columns show. It places its own
// page-header captions and detail fields (CrearCabeceras, CrearCamposDetalle) and its sums
// (CrearSumas), writes the inner group's data (BandaGrupo2BeforePrint) and, ordering by our
// reference, the line's document data (DatosReferencia).
#include "supplier_offers/InformeListado.h"
#include "supplier_offers/SeleccionListado.h"

#include <QList>
#include <QStringList>

class TQRGroup;

class TInformeLineasDocumento : public TInformeListado
{
    Q_OBJECT
public:
    // What the first two detail columns show.
    enum class TDetalle
    {
        Articulo,       // the article code and the line's description
        NumeroArticulo, // number/line and "article - description"
        NumeroDatos     // number/line and the document's data (DatosReferencia)
    };
    struct TOrdenacion
    {
        const char *Clasificacion; // "PorProveedor", …
        const char *Titulo;        // the report's title
        const char *OrderBy;       // the statement's order
        const char *CampoGrupo;    // the inner group's column
        const char *TextoGrupo, *Campo1, *Campo2, *TextoParciales; // captions
        TDetalle Detalle;
    };
    // The first ordering is the one taken for any other classification.
    using TOrdenaciones = QList<TOrdenacion>;

    ~TInformeLineasDocumento() override;

    TKRMQuery *Lineas = nullptr;
    TQRLabel *LBCampo1 = nullptr, *LBCampo2 = nullptr;
    TQRGroup *BandaGrupo1 = nullptr, *BandaGrupo2 = nullptr;
    TQRLabel *LBTextoGrupo1 = nullptr, *LBDatosGrupo1 = nullptr, *LBTextoGrupo2 = nullptr, *LBDatosGrupo2 = nullptr;
    TQRBand *Detalle = nullptr;
    TQRLabel *QRCampo1 = nullptr, *QRCampo2 = nullptr;
    TQRBand *BandaPieGrupo2 = nullptr, *BandaPieGrupo1 = nullptr, *BandaPieListado = nullptr;
    TQRLabel *LBTextoParcialesGrupo1 = nullptr, *LBTextoParcialesGrupo2 = nullptr;

    void QuickReportBeforePrint(QObject *Sender, bool &PrintReport);
    void BandaGrupo1BeforePrint(QObject *Sender, bool &PrintBand);
    virtual void BandaGrupo2BeforePrint(QObject *Sender, bool &PrintBand) = 0;
    virtual void DetalleBeforePrint(QObject *Sender, bool &PrintBand);

    // The ordering of a classification.
    static const TOrdenacion &Ordenacion(const TOrdenaciones &Ordenaciones, const QString &Clasificacion);
    // The statement of a run: Origen (SELECT … FROM the lines and their headers), the JOIN of
    // the analysis groups, the conditions of the ranges, the delivery dates, the states
    // (quoted), the analysis groups' WHERE and the order. Empty when no state is given.
    static QString SentenciaLineas(const QString &Origen, const QString &Join, const QStringList &Condiciones,
                                   const TSeleccionLineas &Seleccion, const QStringList &Estados, const QString &Where,
                                   const TOrdenaciones &Ordenaciones);

protected:
    // NombreLineas: the query's component name; CampoNumero: the document number's column;
    // Proceso: the progress window's title; SinEstados: the warning without states.
    TInformeLineasDocumento(QObject *Owner, const QString &Nombre, bool Apaisado, const QString &NombreLineas,
                            const TSeleccionLineas &Seleccion, const TOrdenaciones &Ordenaciones,
                            const QString &CampoNumero, const QString &Proceso, const QString &SinEstados);

    // A field of the lines' query after the ones every line has (the number, Linea,
    // CodigoArticulo, Descripcion and DescripcionAmpliada, made here).
    void CampoLinea(const char *Nombre, TFieldType Tipo, int Tamanio = 0, bool Calculado = false,
                    const QString &Formato = QString());
    // The bands; X is where the numeric columns start, TextoTotal the listing footer's caption.
    void CrearBandas(int X, const QString &TextoTotal);
    // The page header's captions after the first two (on the line Arriba), and the detail's
    // fields after the first two columns.
    virtual void CrearCabeceras(int Arriba) = 0;
    virtual void CrearCamposDetalle() = 0;
    // The sums of a footer band (Sufijo: "Grupo1", "Grupo2", "Listado").
    virtual void CrearSumas(const QString &Sufijo, TQRBand *Banda, int Arriba) = 0;
    // The statement of the run for the analysis groups' JOIN and WHERE.
    virtual QString Sentencia(const QString &Join, const QString &Where) = 0;
    // Called when a run has its rows, before the captions are translated.
    virtual void AlAbrirLineas() {}
    // The supplier's name of the current line.
    virtual QString NombreProveedor() const = 0;
    // The document's data of the current line (ordering by our reference).
    virtual QString DatosReferencia() const = 0;
    // The line's description in the second detail column.
    virtual QString DescripcionLinea() const;
    // The display text of a column of the current line (empty when there is none).
    QString Texto(const char *Campo) const;

private:
    void AgruparPor(const QString &Clasificacion);

    const TSeleccionLineas &m_seleccion;
    const TOrdenaciones &m_ordenaciones;
    const QString m_campoNumero, m_proceso, m_sinEstados;
};
