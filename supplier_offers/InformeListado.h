#pragma once
// TInformeListado: what the report forms of the request, offer and comparison listings share.
// Each is a plain form holding one banded report (QuickReport) on A4 in millimetres, with a
// page header (company logo, the run's title, company name, the listing's column captions)
// and a page footer (page number, date and time of printing). The derived form places its own
// bands and items with the helpers below, then calls CrearInforme.
//
// CrearInforme does the creation every listing report shares: the form's tables opened, the
// paper bin, the listing's cancellation cleared, the printing date left out when the start-up
// option asks for it, the memo of restrictions (ListarRestricciones "SI") describing the
// dialog that started the run, and the general listing parameters. A run begins with
// CabeceraEjecucion (company name and logo) and, when it has data, ends with
// FinalEjecucion (the captions translated).
//
// A report is previewed in TfGENEPREV (Previsualizar waits until that window has closed) or
// printed through TModuloDatos::ImprimirQR (Imprimir). A run that cancels itself gives no
// pages, and then neither a preview window nor a printed page.
#include "platform/db/DbTypes.h"
#include "platform/report/QRBands.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class TDataSet;
class TKRMQuery;
class TField;
class TQRDBText;
class TQRExpr;
class TQRImage;
class TQRLabel;
class TQRShape;
class TQRSysData;
class TQuickRep;
class TfGENEPREV;

class TInformeListado : public TForm
{
    Q_OBJECT
public:
    ~TInformeListado() override;

    // ---- The report and its common items
    TQuickRep *QuickReport = nullptr;
    TQRBand *PageHeader = nullptr;
    TQRImage *TituloLogotipoEmpresa = nullptr;
    TQRSysData *TituloInforme = nullptr;
    TQRLabel *TituloNombreEmpresa = nullptr;
    TQRBand *PageFooter = nullptr;
    TQRSysData *NumeroPagina = nullptr;
    TQRSysData *FechaHoraImpresion = nullptr;

    // The preview window of the last preview while it is open.
    QPointer<TfGENEPREV> VentanaPrevia;

    // The report's preview event: the pages go to a new TfGENEPREV (none without pages).
    void QuickReportPreview(QObject *Sender);
    // Previews the report and waits, processing events, until its window has closed.
    void Previsualizar();
    // Prints the report through the core data module (which asks for the printer unless the
    // parameters say not to).
    void Imprimir();

    // " (" + lower + " - " + upper + ")" with the lower date above 0, else " ( - " + upper +
    // ")"; each date as the platform's date-and-time text.
    static QString TextoRangoFechas(TDateTime Desde, TDateTime Hasta);
    // A date as an SQL literal of the system's date format.
    static QString LiteralFecha(TDateTime Fecha);
    // The range condition of a date column, "C >= lower AND C <= upper"; with no lower bound
    // (0) the rows without a date pass too.
    static QString CondicionRangoFecha(const QString &Columna, TDateTime Desde, TDateTime Hasta);
    // The delivery-date condition appended to a listing's statement (" AND …"): no lower
    // bound takes the lines without date up to the upper one, both bounds empty only those
    // without date (or on or before 1/1/1900).
    static QString CondicionFechaEntrega(const QString &Columna, TDateTime Desde, TDateTime Hasta);
    // The first column of the first row of a silent statement on the company database; empty
    // when it fails or has no rows.
    static QString ConsultaSilenciosa(const QString &Sentencia);
    // A field of the data set made by the form (a data field, or a calculated one); numbers
    // and dates get the display format given.
    static TField *AgregarCampo(TDataSet *Datos, const QString &Nombre, TFieldType Tipo, int Tamanio = 0,
                                bool Calculado = false, const QString &Formato = QString());

protected:
    // Landscape for A4 across; the report and its common bands are made here.
    TInformeListado(QObject *Owner, const QString &Nombre, bool Apaisado);

    // The creation steps every listing report shares (see the header). Dialogo is the dialog
    // that started the run (none: the main window's active child); GruposAnalisis the
    // analysis-group ranges the run applies.
    void CrearInforme(QWidget *Dialogo, const QString &GruposAnalisis);
    // The head of every run: company name and logo.
    void CabeceraEjecucion();
    // The end of a run with data: the report's captions in the user's language.
    void FinalEjecucion();
    // "No existen datos para listar" (silent mode honoured).
    static void SinDatos();
    // The middle of a run of a listing of lines: a progress window titled Proceso while the
    // analysis-group ranges GruposAnalisis become conditions on the lines' article and
    // supplier (L.CodigoArticulo, L.CodigoProveedor), Sentencia(join, where) makes the
    // statement and Consulta opens it. False, with nothing left to print, when Sentencia gives
    // no statement (SinSeleccion shown, silent mode honoured) or when the query fails (its
    // error has been reported) or has no rows ("No existen datos para listar").
    bool AbrirLineasListado(TKRMQuery *Consulta, const QString &Proceso, const QString &GruposAnalisis,
                            const std::function<QString(const QString &, const QString &)> &Sentencia,
                            const QString &SinSeleccion);

    // ---- Helpers to place the bands and items
    TQRBand *Banda(const QString &Nombre, TQRBandType Tipo, int Alto);
    TQRLabel *Etiqueta(const QString &Nombre, TQRPrintable *Sobre, const QString &Texto, int Izquierda, int Arriba,
                       int Ancho, Qt::Alignment Alineacion = Qt::AlignLeft, bool Negrita = false);
    TQRDBText *CampoDatos(const QString &Nombre, TQRPrintable *Sobre, TDataSet *Datos, const QString &Campo,
                          int Izquierda, int Arriba, int Ancho, Qt::Alignment Alineacion = Qt::AlignLeft);
    // A sum of the report with the mask "#,###.##", reset after it prints.
    TQRExpr *Suma(const QString &Nombre, TQRPrintable *Sobre, const QString &Expresion, int Izquierda, int Arriba,
                  int Ancho);
    TQRShape *Linea(const QString &Nombre, TQRPrintable *Sobre, int Arriba, const QColor &Color = Qt::black);
    // The printable width of the page in report pixels.
    int AnchoUtil() const;
};
