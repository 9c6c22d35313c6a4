#pragma once
// TfGENELPRO: the report that lists any data set without a designed layout. Its bands are
// fixed (page header with title, company name and logo; group header and footer; detail;
// totals; page footer with page number and print date); at every pass its labels are built
// from the data set's printed fields (Tag not 999, numbered from 0 at each pass) as columns
// across the page or as cards. A last field "InstruccionesListado" carries per-record print
// instructions ("Negrita" on its first line; "Campo=JR" right-aligns that field).
// A caller creates the form, sets the inputs, the report's data set, title and orientation,
// previews or prints the report (QuickRep) and frees the form.
#include "platform/report/QRPrintable.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class TDataSet;
class TField;
class TQRBand;
class TQRCustomBand;
class TQRExpr;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQRShape;
class TQRSysData;
class TQuickRep;

class QFont;

// The listing font that prints as a grid's font shows: its family, size (8 points when given
// in pixels), bold, italic and underline.
TQRFont FuenteListado(const QFont &Fuente);

class TfGENELPRO : public TForm
{
    Q_OBJECT
public:
    static constexpr int MaxColumnas = 201;

    explicit TfGENELPRO(QObject *Owner = nullptr);
    ~TfGENELPRO() override;

    // Inputs set by the caller.
    bool EsFormatoFicha = false;
    bool SepararPorPaginas = false;
    int NumeroColumnasFicha = 1;
    int NumeroLineasMemoFicha = 0;
    bool TieneWordWrap = false;
    QString ColumnasConTotales;
    QString GroupExpression;
    bool ListarSoloTotales = false;
    QString FormatoColumnas;
    QString TamanioPagina;
    std::optional<TQRFont> LBFont;
    QString CamposNoVisibles;

    // The fixed design.
    TQuickRep *QuickRep = nullptr;
    TQRBand *PageHeader = nullptr;
    TQRSysData *QRTitulo = nullptr;
    TQRLabel *TituloNombreEmpresa = nullptr;
    TQRImage *TituloLogotipoEmpresa = nullptr;
    TQRGroup *BandaCabeceraGrupo = nullptr;
    TQRImage *ImgCabeceraGrupo = nullptr;
    TQRShape *SeparadorCabecera = nullptr;
    TQRBand *BandaDetalle = nullptr;
    TQRShape *BordeBandaDetalle = nullptr;
    TQRBand *BandaPieGrupo = nullptr;
    TQRShape *SeparadorPieGrupo = nullptr;
    TQRBand *BandaTotales = nullptr;
    TQRShape *SeparadorTotales = nullptr;
    TQRBand *PageFooter = nullptr;
    TQRSysData *QRNumeroPagina = nullptr;
    TQRSysData *QRFechaImpreso = nullptr;

    // The items of the current pass by column number.
    std::array<TQRLabel *, MaxColumnas> LBCabecera{};
    std::array<TQRLabel *, MaxColumnas> LBDetalle{};
    std::array<TQRImage *, MaxColumnas> LBImagen{};
    std::array<TQRExpr *, MaxColumnas> LBPieGrupo{};
    std::array<TQRExpr *, MaxColumnas> LBTotales{};
    QStringList ListaColumnasConTotales;
    QStringList ListaInstrucciones;
    int IXMaxCampo = -1;
    bool TieneInstruccionesListado = false;

    // The report's before-print event: builds the layout for the data set as it is now.
    void QuickRepBeforePrint(QObject *Sender, bool &PrintReport);
    // The report's preview event: hands the report to the preview window.
    void QuickRepPreview(QObject *Sender);
    // The window of the last preview while it is open (it frees itself when closed).
    QPointer<QWidget> VentanaPrevia;
    void BandaDetalleBeforePrint(QObject *Sender, bool &PrintBand);
    void BandaCabeceraGrupoBeforePrint(QObject *Sender, bool &PrintBand);
    void BandaTotalesBeforePrint(QObject *Sender, bool &PrintBand);
    // The value formatting of a value label (its number follows "LBDetalle" in its name).
    void LBDetallePrint(QObject *Sender, QString &Value);

    int AnchoColumnaListado(int I) const;
    static QString TituloColumnaListado(const QString &NombreCampo);
    int BuscarCampoPorTag(int Tag) const;

private:
    TDataSet *Datos() const;
    void RenumerarCampos();
    void LiberarElementos();
    void GeometriaPagina();
    void ConstruirColumnas();
    void ConstruirFichas();
    TQRLabel *CrearCabecera(TQRCustomBand *Banda, int C, const QString &Campo);
    void CrearValor(TQRCustomBand *Banda, int C, TField *Campo, bool Columnas);
    TQRExpr *CrearExpresion(TQRCustomBand *Banda, const QString &Nombre, int C, TField *Campo);
    void DescribirRestricciones();
    // The ranges and filters of the programmable listing that runs this report, or nothing.
    QString RestriccionesListadoProgramable() const;
    QString MascaraCampo(const QString &NombreCampo) const;
    Qt::Alignment AlineacionPorDefecto(const TField *Campo) const;
};
