#pragma once
// TfALMALFAR: "Listado de Fichas de Artículos". One sheet per article of a code range through
// the print engine: the header table takes every column of ARTICULO (its layout read from the
// database definition file) and the article's document responsibility, the lines table its
// technical data, each followed by an empty line. The format is chosen among the
// IMPRESO rows of the type "Ficha Articulo". The article master presets the range to its
// current article; ImprimirDirectamente prints at once without preview and closes.
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfALMALFAR;
}

// The article range preset by a caller before it creates the form; read at creation when
// either is not empty.
extern QString FichasDesdeArticulo;
extern QString FichasHastaArticulo;

class TfALMALFAR : public TForm
{
    Q_OBJECT
public:
    explicit TfALMALFAR(QObject *Owner = nullptr);
    ~TfALMALFAR() override;

    TKRMTable *Impreso = nullptr; // IMPRESO, range "Ficha Articulo"
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *EditDesdeArticulo = nullptr, *EditHastaArticulo = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The header and line rows of the articles of the range (ALMALFARFilas.cpp).
    void GenerarFichas(TfGENELIMP &Motor);
    // The header table's script: ARTICULO's columns from the definition file, keyed by Codigo.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    Ui::TfALMALFAR *ui;
};
