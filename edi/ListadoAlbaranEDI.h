#pragma once
// What the listings of delivery notes by their packing lists share (the carrier notice and the
// EDI dispatch document): the format chooser of one document type, the range of delivery
// notes preset by the form that opens them, the run into the print engine's header and lines
// tables (one header per note of the range, in number order, stopped by Escape), the direct
// printing at creation, and the packing rows of a note read with their note lines.
//
// Files: ListadoAlbaranEDI.cpp (the form's frame and the run), ListadoAlbaranEDIFilas.cpp (the
// packing rows and the masters they name).
#include "platform/ui/Form.h"

#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class TDBLookupComboBox;
class TDataSet;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;

// The delivery notes a form that opens a listing gives it; both 0 = none. Read once when the
// listing is created, then cleared.
struct TPresetListadoAlbaran
{
    int DesdeAlbaran = 0, HastaAlbaran = 0;
};

namespace listado_albaran_edi {

// A packing row of a delivery note whose note line exists, with that line's data.
struct TFilaPacking
{
    int Linea = 0, LineaAlbaran = 0;
    double Cantidad = 0, PesoBrutoConEnvase = 0;
    QString CodigoEnvase, NumeroEtiquetaContenedor, NumeroEtiquetaEnvase;
    QString CodigoArticulo, Descripcion, NumeroLote;
    int NumeroRegistro = 0, LineaRegistro = 0;
};

// The note's packing rows in key order; rows whose note line no longer exists are left out.
std::vector<TFilaPacking> FilasPacking(int NumeroAlbaran);

// ENVASE.Descripcion and ENVASE.TipoEnvase of a package code; empty when it has none.
struct TDatosEnvase
{
    QString Descripcion, TipoEnvase;
};
TDatosEnvase DatosEnvase(const QString &CodigoEnvase);

// The customer's code and quantity per package of the article (CLIEARTI; the article's
// own values where the customer has none); Encontrada false, both empty, without the article.
struct TEspecificacionCliente
{
    bool Encontrada = false;
    QString CodigoAlternativo;
    double CantidadPorEnvase = 0;
};
TEspecificacionCliente EspecificacionCliente(int CodigoCliente, const QString &CodigoArticulo);

// Articles in the order the grouping by article lists them: as the database compares codes,
// without regard to case.
struct MenorArticulo
{
    bool operator()(const QString &a, const QString &b) const { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }
};

// A typed date or time into a column: the value when the text is one, nothing otherwise.
void EscribirFecha(TDataSet *Tabla, const QString &Columna, const QString &Texto);
void EscribirHora(TDataSet *Tabla, const QString &Columna, const QString &Texto);

} // namespace listado_albaran_edi

class TListadoAlbaranEDI : public TForm
{
    Q_OBJECT
public:
    ~TListadoAlbaranEDI() override;

    // ---- Components (the derived form's, from its .ui)
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    virtual bool ValidacionDatosOK() = 0;

    // The header rows of the notes of the range and their lines into the engine's tables.
    void RellenarCabeceras(TfGENELIMP &Motor);

protected:
    explicit TListadoAlbaranEDI(QObject *Owner);

    // The form's parts: after the derived form has set up its .ui and the component pointers.
    // Titulo is the caption, TipoDocumento the formats' type; the preset is taken and cleared.
    // With the kernel's ImprimirDirectamente the form lists at once and closes.
    void Crear(const QString &Titulo, const QString &TipoDocumento, TPresetListadoAlbaran &Preset);

    virtual QString ScriptCabeceras() const = 0;
    virtual QString ScriptLineas() const = 0;
    // The header row's own columns (the number and copies are written already); Albaran is the
    // note's ALBARAN row.
    virtual void RellenarCabecera(TKRMTable *Cabecera, TDataSet &Albaran) = 0;
    virtual void RellenarLineas(TfGENELIMP &Motor, TDataSet &Albaran) = 0;

    // The range typed; 0 when a bound is not a number (the checks refuse it first).
    int Desde() const;
    int Hasta() const;
    void MensajeEstado(const QString &Texto);
};
