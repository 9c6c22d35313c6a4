#pragma once
// TfPRQRLDR2: the report "Listado de Hojas de Rutas Auxiliares de Documentos". For every
// auxiliary route of a document in the ranges (RUTAAUX: the costing route of a customer-offer
// line, document = offer "/" line) it prints the route's line, its internal and external
// operations, its components, the document's margin lines and a footer with the offer line's
// prices and the cost breakdown. The columns of each block come from the sections of a print
// format (IMPRESO): "[CABECERA]", "[LINEAS]" … "[LINEAS4]", "[PIE]".
//
// The caller sets the presets below, creates the form, previews or prints QuickReport and
// frees the form; the form is never shown itself.
//
// Files: PRQRLDR2.cpp (the form, the bands, the layout from the format, the band events),
// PRQRLDR2Datos.cpp (the five temporary tables collected at the start of each run).
#include "platform/ui/Form.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TDataSet;
class TField;
class TKRMQuery;
class TKRMTable;
class TQRBand;
class TQRChildBand;
class TQRCustomBand;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQRSubDetail;
class TQRSysData;
class TQuickRep;
class TfGENEPREV;

// The ranges of RUTAAUX to print (both ends included, compared as texts), the switches of the
// blocks printed and the format that lays the report out; set by the caller before creating
// the form.
extern QString RangoDesdeDocumento, RangoHastaDocumento, RangoDesdeArticulo, RangoHastaArticulo, RangoDesdeRuta,
    RangoHastaRuta, CodigoImpresoRutaAux;
extern bool ListarOperacionesInternas, ListarOperacionesExternas, ListarComponentes, ListarMargenes, ListarTotalesFinales;

class TfPRQRLDR2 : public TForm
{
    Q_OBJECT
public:
    explicit TfPRQRLDR2(QObject *Owner = nullptr);
    ~TfPRQRLDR2() override;

    static QString TituloInforme() { return QStringLiteral("Listado de Hojas de Rutas Auxiliares de Documentos"); }

    // ---- The report
    TQuickRep *QuickReport = nullptr;
    TQRBand *PageHeader = nullptr, *BandaDetalle = nullptr, *TituloSubDetalleOperacionesInternas = nullptr,
            *TituloSubDetalleOperacionesExternas = nullptr, *TituloSubDetalleComponentes = nullptr,
            *TituloSubDetalleMargenes = nullptr, *BandaPieGrupoRutaAux = nullptr, *PageFooter = nullptr;
    TQRGroup *BandaGrupoRutaAux = nullptr;
    TQRSubDetail *BandaDetalleOperacionesInternas = nullptr, *BandaDetalleOperacionesExternas = nullptr,
                 *BandaDetalleComponentes = nullptr, *BandaDetalleMargenes = nullptr;
    TQRChildBand *BandaHijaPieGrupoRutaAux = nullptr;
    TQRImage *TituloLogotipoEmpresa = nullptr;
    TQRSysData *QRSysData1 = nullptr, *PageNumber = nullptr, *QRSysData2 = nullptr;
    TQRLabel *TituloNombreEmpresa = nullptr;

    // ---- Data
    TKRMQuery *RutaAux = nullptr;
    TKRMTable *TemporalRutaAux = nullptr, *TemporalOperaciones = nullptr, *TemporalComponentes = nullptr,
              *TemporalMargenes = nullptr, *TemporalPieRutaAux = nullptr, *Impreso = nullptr;

    // The lines of the format's six sections, each beginning with its header line.
    QStringList InstrucCab, InstrucLin, InstrucLin2, InstrucLin3, InstrucLin4, InstrucPie;

    // The before-print event of the report: the collection and the layout; false with nothing
    // to list.
    void QuickReportBeforePrint(QObject *Sender, bool &PrintReport);
    void QuickReportPreview(QObject *Sender);
    // The window of the last preview while it is open.
    QPointer<TfGENEPREV> VentanaPrevia;

    // PRQRLDR2Datos.cpp: the definition texts of the five tables.
    static QString ScriptTemporal(int Numero);

    // The field names of the section's "Camp=" lines, in order.
    static QStringList CamposSeccion(const QStringList &Seccion);
    // "NumeroDocumento" → "N.Documento"; a name with a blank as it is.
    static QString TituloCampo(const QString &Nombre);

private:
    // One section's labels: the titles on one band, the data on another, each data label
    // with the field it shows.
    struct Columnas
    {
        std::vector<TQRLabel *> titulos;
        std::vector<std::pair<TQRLabel *, TField *>> datos;
    };

    // PRQRLDR2Datos.cpp
    void CrearTemporales();
    void ProcesarRutasAux();
    void CargarOperacionesAux(const QString &Documento, const QString &Articulo, const QString &Ruta);
    void CargarComponentesAux(const QString &Documento, const QString &Articulo, const QString &Ruta);
    void CargarMargenesAux(const QString &Documento);
    void CargarPieRutaAux(const QString &Documento, const QString &Articulo, const QString &Ruta);

    // PRQRLDR2.cpp
    void LeerSeccionesImpreso(const QString &Codigo);
    int AnchoCampo(TDataSet *Tabla, const QStringList &Campos, const QString &Nombre) const;
    void CrearEtiquetas();
    void CrearColumnas(Columnas &Destino, const QStringList &Seccion, TDataSet *Tabla, TQRCustomBand *BandaTitulos,
                       int ArribaTitulos, TQRCustomBand *BandaDatos, bool TitulosEnMarco);
    static void RellenarDatos(const Columnas &Origen);
    // Restricts the table to the rows whose leading key columns have the values.
    static void Restringir(TKRMTable *Tabla, const QList<QString> &Valores);

    Columnas m_cabecera, m_internas, m_externas, m_componentes, m_margenes, m_pie;
    // The documents whose margin lines this run has collected.
    QSet<QString> m_margenesLeidos;
};
