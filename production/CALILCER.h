#pragma once
// TfCALILCER: "Listado de Certificados de Calidad". For the inspected documents of its memo
// (references, ranges "first,last" or "Todos") and the lots of its other memo it writes one
// certificate per inspection report, or one per document with its reports grouped, into the
// print engine's Temporal, with the measured characteristics and the plan's specifications in
// LTemporal; the goods each report covers (article, version, lot, account) come from the
// manufacturing order's finished-goods entry or the goods-receipt line. Opened from a
// delivery note, each certificate also names the note's line and quantity of the lot.
//
// Each report is taken once, whatever memo lines name it; typed references reach SQL only as
// quoted literals.
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QPlainTextEdit;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCALILCER;
}

// The presets of the next opening, read at creation: the documents (one a line), the lots
// ("Todos" or one a line) and the delivery-note lines (note "/" line, each ended by ",").
extern QString CertificadosNumerosDocumento;
extern QString CertificadosNumerosLote;
extern QString CertificadosLineasAlbaran;

class TfCALILCER : public TForm
{
    Q_OBJECT
public:
    explicit TfCALILCER(QObject *Owner = nullptr);
    ~TfCALILCER() override;

    static QString TituloPrograma();
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QPlainTextEdit *NumerosLote = nullptr, *NumerosDocumento = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr, *AgruparInformesPorDocumento = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The reports of the documents memo, each once, in document order.
    QList<int> InformesSeleccionados() const;
    // Fills Temporal and LTemporal.
    void GenerarTemporal(TfGENELIMP &Motor);

private:
    struct Mercancia
    {
        QString articulo, version, lote;
        int cuenta = 0;
    };
    static Mercancia ResolverMercancia(const QString &Documento);
    void Cabecera(TfGENELIMP &Motor, TKRMQuery *Informe, const Mercancia &Bienes, const QString &Clasificacion);
    void Lineas(TfGENELIMP &Motor, TKRMQuery *Informe, const QString &Clasificacion);

    Ui::TfCALILCER *ui;
};
