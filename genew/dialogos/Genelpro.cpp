/*
 * Builds a listing at run time from the fields of the dataset set on QuickRep. The constructor
 * makes the fixed bands and connects the report's events; QuickRepBeforePrint then numbers the
 * fields and creates the labels, as columns or as record cards, and the band handlers fill them
 * while printing. A field's Tag links both stages: it is the column number that indexes the label
 * arrays, and the handlers find the field again through it. RenumerarCampos therefore has to run
 * before labels are built, and the page geometry has to be set before widths are shared out.
 */
#include "genew/dialogos/Genelpro.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/GenelproGeometria.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/dialogos/TiposCampo.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRDraw.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/StringGrid.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Tag of a field that takes no column. Column numbers share the same Tag, so they have to stay
// below this value.
constexpr int kTagOculto = 999;
// A printed field past the last column the report can hold: left out of this pass.
constexpr int kTagFuera = -1;
// Name of an optional last field that is not printed: its text carries instructions for the row,
// such as bold type or right alignment.
const QString kInstrucciones = QStringLiteral("InstruccionesListado");

// Creates an element owned by Owner and placed on Sobre. The object name matters beyond
// identification: LBDetallePrint reads the column number from it.
template<typename T> T *Crear(QObject *Owner, const QString &Nombre, TQRPrintable *Sobre)
{
    auto *p = new T(Owner);
    p->setObjectName(Nombre);
    p->SetParent(Sobre);
    return p;
}

TQRFont FuenteListadoPropiedades(int Tamanio, bool Negrita, QColor Color = Qt::black)
{
    TQRFont f;
    f.Name = QStringLiteral("Arial");
    f.Size = Tamanio;
    f.Bold = Negrita;
    f.Color = Color;
    return f;
}

// Blob fields count as pictures too, so they get an image and no text label.
bool EsGrafico(const TField *f)
{
    return f->DataType() == TFieldType::ftGraphic || f->DataType() == TFieldType::ftBlob;
}

// Gives an empty text when the data module, the open parameter table or the column is lacking, so
// callers can compare the result directly.
QString TextoParametroGeneral(const QString &Campo)
{
    TKRMTable *parametros = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    const TField *f = parametros && parametros->Active() ? parametros->FindField(Campo) : nullptr;
    return f ? f->AsString() : QString();
}

QColor ColorMejor(const QColor &Color)
{
    if (!fGENEINIC) return Color;
    // The colour travels with red in the low byte: QColor(0, 0, 128) goes out as 0x800000. The
    // result is unpacked in the same order.
    const int bgr = Color.red() | (Color.green() << 8) | (Color.blue() << 16);
    const int mejor = fGENEINIC->GetBetterColor(bgr);
    return QColor(mejor & 0xFF, (mejor >> 8) & 0xFF, (mejor >> 16) & 0xFF);
}

} // namespace

TQRFont FuenteListado(const QFont &Fuente)
{
    TQRFont f;
    f.Name = Fuente.family();
    // QFont reports -1 points for a font sized in pixels; such a font takes size 8.
    f.Size = Fuente.pointSize() > 0 ? Fuente.pointSize() : 8;
    f.Bold = Fuente.bold();
    f.Italic = Fuente.italic();
    f.Underline = Fuente.underline();
    return f;
}

// The widths of 750 set here are starting values: GeometriaPagina replaces those of the titles,
// page number and bands at each pass, once paper and orientation are known.
TfGENELPRO::TfGENELPRO(QObject *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("fGENELPRO"));
    // The report comes first because the bands created below are placed on it.
    QuickRep = Crear<TQuickRep>(this, QStringLiteral("QuickRep"), nullptr);
    QuickRep->SetPaperSize(TQRPaperSize::A4);
    TQRPage &pagina = QuickRep->Page();
    pagina.TopMargin = pagina.BottomMargin = 10;
    pagina.LeftMargin = pagina.RightMargin = 5;
    QuickRep->SetPrintIfEmpty(false);
    QuickRep->PrinterSettings().OutputBin = QStringLiteral("Auto");

    auto banda = [this](const QString &Nombre, TQRBandType Tipo, int Alto, QColor Color) {
        auto *b = Crear<TQRBand>(this, Nombre, QuickRep);
        b->SetBandType(Tipo);
        b->SetHeight(Alto);
        b->SetColor(Color);
        return b;
    };
    auto linea = [this](const QString &Nombre, TQRCustomBand *Banda, int Arriba) {
        auto *s = Crear<TQRShape>(this, Nombre, Banda);
        s->SetShape(TQRShapeType::qrsHorLine);
        s->SetBounds(0, Arriba, 750, 2);
        return s;
    };

    PageHeader = banda(QStringLiteral("PageHeader"), TQRBandType::rbPageHeader, 99, Qt::white);
    QRTitulo = Crear<TQRSysData>(this, QStringLiteral("QRTitulo"), PageHeader);
    QRTitulo->SetData(TQRSysDataType::qrsReportTitle);
    QRTitulo->SetAlignment(Qt::AlignHCenter);
    QRTitulo->SetAutoSize(false);
    QRTitulo->SetBounds(0, 12, 750, 21);
    QRTitulo->Font() = FuenteListadoPropiedades(12, true, QColor(0, 128, 128));
    TituloNombreEmpresa = Crear<TQRLabel>(this, QStringLiteral("TituloNombreEmpresa"), PageHeader);
    TituloNombreEmpresa->SetAlignment(Qt::AlignHCenter);
    TituloNombreEmpresa->SetAutoSize(false);
    TituloNombreEmpresa->SetBounds(0, 32, 750, 17);
    TituloNombreEmpresa->Font() = FuenteListadoPropiedades(10, true);
    TituloLogotipoEmpresa = Crear<TQRImage>(this, QStringLiteral("TituloLogotipoEmpresa"), PageHeader);
    TituloLogotipoEmpresa->SetBounds(0, 0, 100, 75);
    TituloLogotipoEmpresa->SetCenter(true);
    TituloLogotipoEmpresa->SetTransparent(true);

    BandaCabeceraGrupo = Crear<TQRGroup>(this, QStringLiteral("BandaCabeceraGrupo"), QuickRep);
    BandaCabeceraGrupo->SetHeight(32);
    BandaCabeceraGrupo->SetColor(QColor(192, 192, 192));
    // The group and totals bands start disabled; ConstruirColumnas turns them on when there is a
    // group expression or there are columns to total.
    BandaCabeceraGrupo->SetEnabled(false);
    ImgCabeceraGrupo = Crear<TQRImage>(this, QStringLiteral("ImgCabeceraGrupo"), BandaCabeceraGrupo);
    SeparadorCabecera = linea(QStringLiteral("SeparadorCabecera"), BandaCabeceraGrupo, 19);

    BandaDetalle = banda(QStringLiteral("BandaDetalle"), TQRBandType::rbDetail, 15, QColor(192, 192, 192));
    BandaDetalle->Font() = FuenteListadoPropiedades(8, false);
    BordeBandaDetalle = Crear<TQRShape>(this, QStringLiteral("BordeBandaDetalle"), BandaDetalle);
    BordeBandaDetalle->SetBrushColor(QColor());

    BandaPieGrupo = banda(QStringLiteral("BandaPieGrupo"), TQRBandType::rbGroupFooter, 17, QColor(192, 192, 192));
    BandaPieGrupo->SetEnabled(false);
    SeparadorPieGrupo = linea(QStringLiteral("SeparadorPieGrupo"), BandaPieGrupo, -1);
    BandaCabeceraGrupo->SetFooterBand(BandaPieGrupo);

    BandaTotales = banda(QStringLiteral("BandaTotales"), TQRBandType::rbSummary, 32, Qt::white);
    BandaTotales->SetEnabled(false);
    SeparadorTotales = linea(QStringLiteral("SeparadorTotales"), BandaTotales, 5);

    PageFooter = banda(QStringLiteral("PageFooter"), TQRBandType::rbPageFooter, 45, Qt::white);
    QRNumeroPagina = Crear<TQRSysData>(this, QStringLiteral("QRNumeroPagina"), PageFooter);
    QRNumeroPagina->SetData(TQRSysDataType::qrsPageNumber);
    QRNumeroPagina->SetText(QStringLiteral("Página  "));
    QRNumeroPagina->SetAlignment(Qt::AlignHCenter);
    QRNumeroPagina->SetAutoSize(false);
    QRNumeroPagina->SetBounds(0, 8, 750, 17);
    QRNumeroPagina->Font() = FuenteListadoPropiedades(8, false);
    QRFechaImpreso = Crear<TQRSysData>(this, QStringLiteral("QRFechaImpreso"), PageFooter);
    QRFechaImpreso->SetData(TQRSysDataType::qrsDateTime);
    QRFechaImpreso->SetText(QStringLiteral("Impreso el "));
    QRFechaImpreso->SetAlignment(Qt::AlignRight);
    QRFechaImpreso->SetAutoSize(false);
    QRFechaImpreso->SetBounds(550, 24, 200, 17);
    QRFechaImpreso->Font() = FuenteListadoPropiedades(8, false);

    QuickRep->BeforePrint = [this](QObject *s, bool &p) { QuickRepBeforePrint(s, p); };
    QuickRep->OnPreview = [this](QObject *s) { QuickRepPreview(s); };
    QuickRep->Cancelled = [] { return ListadoCancelado; };
    BandaDetalle->BeforePrint = [this](QObject *s, bool &p) { BandaDetalleBeforePrint(s, p); };
    BandaCabeceraGrupo->BeforePrint = [this](QObject *s, bool &p) { BandaCabeceraGrupoBeforePrint(s, p); };
    // The group footer and the summary share one handler, which tells them apart by the sender.
    BandaPieGrupo->BeforePrint = [this](QObject *s, bool &p) { BandaTotalesBeforePrint(s, p); };
    BandaTotales->BeforePrint = [this](QObject *s, bool &p) { BandaTotalesBeforePrint(s, p); };

    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The report's Cancelled callback reads this flag, so a cancellation left from an earlier
    // listing would stop this one.
    ListadoCancelado = false;
    // No print date in listings when the configuration says so.
    if (DesactivarFechaHoraEnListados == QLatin1String("SI"))
        for (TQRSysData *s : findChildren<TQRSysData *>(Qt::FindDirectChildrenOnly))
            if (s->Text().startsWith(QLatin1String("Impreso el"))) s->SetEnabled(false);
}

TfGENELPRO::~TfGENELPRO()
{
    LiberarElementos();
}

// Asked of the report at each call, so a change of dataset is seen at once. The result can be
// null, and callers that may run without data check for it.
TDataSet *TfGENELPRO::Datos() const
{
    return QuickRep->DataSet();
}

// Gives the printable fields consecutive column numbers in their Tag. With the fields Codigo,
// Nombre, Importe and InstruccionesListado, and Nombre not visible, the tags are 0, 999, 1 and
// 999, and IXMaxCampo is 2.
void TfGENELPRO::RenumerarCampos()
{
    TDataSet *datos = Datos();
    const int n = datos ? datos->FieldCount() : 0;
    TieneInstruccionesListado = n > 0 && datos->Fields().last()->FieldName() == kInstrucciones;
    // Without fields this is -1, and the loops that run up to IXMaxCampo do nothing.
    IXMaxCampo = n - 1 - (TieneInstruccionesListado ? 1 : 0);
    int columna = 0;
    for (int i = 0; i <= IXMaxCampo; ++i) {
        TField *f = datos->Fields().at(i);
        if (!CamposNoVisibles.isEmpty() && CamposNoVisibles.contains(f->FieldName())) f->SetTag(kTagOculto);
        // A field already marked as hidden before this pass stays hidden; other tags are numbered
        // again from zero.
        if (f->Tag() == kTagOculto) continue;
        // The label arrays hold MaxColumnas entries, so further fields get a negative tag, which
        // the building loops skip.
        f->SetTag(columna < MaxColumnas ? columna++ : kTagFuera);
    }
    if (TieneInstruccionesListado) datos->Fields().last()->SetTag(kTagOculto);
}

// Deletes the labels of the previous pass and clears the pointers. The null entries let this run
// again in the destructor and tell the handlers which columns have no element.
void TfGENELPRO::LiberarElementos()
{
    auto liberar = [](auto &lista) {
        for (auto *&e : lista) {
            delete e;
            e = nullptr;
        }
    };
    liberar(LBCabecera);
    liberar(LBDetalle);
    liberar(LBImagen);
    liberar(LBPieGrupo);
    liberar(LBTotales);
}

// Gives the field's index, or -1 when no field has the tag. The second limit covers a dataset that
// now has fewer fields than when they were numbered.
int TfGENELPRO::BuscarCampoPorTag(int Tag) const
{
    TDataSet *datos = Datos();
    for (int i = 0; datos && i <= IXMaxCampo && i < datos->FieldCount(); ++i)
        if (datos->Fields().at(i)->Tag() == Tag) return i;
    return -1;
}

QString TfGENELPRO::TituloColumnaListado(const QString &NombreCampo)
{
    return NombreCampo.contains(u' ') ? NombreCampo : AbreviarNombre(NombreCampo, 1);
}

// Shares the page width among the printed fields by weight and returns the part of field I, or 0
// when it is not printed. The position counts printed fields only: with the second of three
// hidden, the third has position 1.
int TfGENELPRO::AnchoColumnaListado(int I) const
{
    TDataSet *datos = Datos();
    QList<double> pesos;
    int posicion = -1;
    for (int i = 0; datos && i <= IXMaxCampo; ++i) {
        const TField *f = datos->Fields().at(i);
        // The same test as in the building loops; if the two differed, the widths would go to the
        // wrong columns.
        if (f->Tag() < 0 || f->Tag() == kTagOculto) continue;
        if (i == I) posicion = int(pesos.size());
        // Weights come from the display width, or from the list in FormatoColumnas. That list is
        // read by field index, so hidden fields count in it.
        pesos << (FormatoColumnas.isEmpty() ? double(f->DisplayWidth())
                                            : ConvertirTextoEnReal(ObtenerElemento(i, FormatoColumnas, QStringLiteral("|")), QString()));
    }
    if (posicion < 0) return 0;
    return genelpro::AnchosColumnas(pesos, TituloNombreEmpresa->Width()).at(posicion);
}

// Sets margins and widths for the current orientation and paper. It has to run before the elements
// are placed, because the width of TituloNombreEmpresa is the total that columns and cards divide.
void TfGENELPRO::GeometriaPagina()
{
    const bool apaisado = QuickRep->Page().Landscape();
    int margen = 0;
    if (const TField *f = ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()
                              ? ModuloDatos->ParamGenerales->FindField(QStringLiteral("MargenIzquierdoImpresora"))
                              : nullptr)
        margen = f->AsInteger();
    TQRPage &pagina = QuickRep->Page();
    pagina.LeftMargin = genelpro::MargenIzquierdo(apaisado, margen);
    pagina.RightMargin = genelpro::MargenDerecho(apaisado);
    const int ancho = genelpro::AnchoTitulo(apaisado, TamanioPagina);
    QRTitulo->SetWidth(ancho);
    TituloNombreEmpresa->SetWidth(ancho);
    TituloNombreEmpresa->SetCaption(NombreEmpresaActual);
    QRNumeroPagina->SetWidth(ancho);
    // The date keeps its own width and moves to the right edge: with a width of 200 in a page of
    // 750 it starts at 550.
    QRFechaImpreso->SetLeft(ancho - QRFechaImpreso->Width());
    for (TQRCustomBand *b : {static_cast<TQRCustomBand *>(PageHeader), static_cast<TQRCustomBand *>(BandaCabeceraGrupo),
                             static_cast<TQRCustomBand *>(BandaDetalle), static_cast<TQRCustomBand *>(BandaPieGrupo),
                             static_cast<TQRCustomBand *>(BandaTotales), static_cast<TQRCustomBand *>(PageFooter)})
        b->SetWidth(ancho);
}

QString TfGENELPRO::MascaraCampo(const QString &NombreCampo) const
{
    return fGENEINIC ? fGENEINIC->ReasignaPlantilla(NombreCampo) : QStringLiteral("#,##0.00");
}

// Cards align everything to the left, next to its caption; in columns, real numbers go to the
// right.
Qt::Alignment TfGENELPRO::AlineacionPorDefecto(const TField *Campo) const
{
    if (EsFormatoFicha) return Qt::AlignLeft;
    return EsCampoReal(Campo) ? Qt::AlignRight : Qt::AlignLeft;
}

// Makes the white-on-black caption of column C and stores it. It goes before the value and the
// totals of the same column, which take their font from it.
TQRLabel *TfGENELPRO::CrearCabecera(TQRCustomBand *Banda, int C, const QString &Campo)
{
    auto *l = Crear<TQRLabel>(this, QStringLiteral("LBCabecera%1").arg(C), Banda);
    l->SetAlignment(Qt::AlignLeft);
    l->SetAutoSize(false);
    l->SetCaption(TituloColumnaListado(Campo));
    l->SetColor(Qt::black);
    // The listing's own font applies when one was given, otherwise that of the detail band;
    // colour, weight and size are then fixed for captions.
    l->Font() = LBFont.value_or(BandaDetalle->Font());
    l->Font().Color = Qt::white;
    l->Font().Bold = true;
    l->Font().Size = 8;
    LBCabecera[C] = l;
    return l;
}

// Fills one slot of column C: an image for a graphic field, a label for the rest. The caption of
// the column must already exist, since its font is copied.
void TfGENELPRO::CrearValor(TQRCustomBand *Banda, int C, TField *Campo, bool Columnas)
{
    const TQRLabel *cabecera = LBCabecera[C];
    if (EsGrafico(Campo)) {
        auto *i = Crear<TQRImage>(this, QStringLiteral("LBImagen%1").arg(C), Banda);
        i->SetStretch(false);
        i->SetColor(Banda->Color());
        LBImagen[C] = i;
        return;
    }
    auto *l = Crear<TQRLabel>(this, QStringLiteral("LBDetalle%1").arg(C), Banda);
    l->SetAlignment(AlineacionPorDefecto(Campo));
    l->SetAutoSize(false);
    // Labels stretch with their text in columns only; in a card the rows have computed heights,
    // and growth would run over the next field.
    l->SetAutoStretch(Columnas);
    l->SetWordWrap(TieneWordWrap);
    l->Font() = cabecera->Font();
    l->Font().Color = Qt::black;
    l->Font().Bold = false;
    l->SetColor(Banda->Color());
    l->OnPrint = [this](QObject *s, QString &v) { LBDetallePrint(s, v); };
    LBDetalle[C] = l;
}

// Makes the total of a column for one band. A real field such as Importe gets "Sum(Importe)";
// another field gets no expression, and BandaTotalesBeforePrint later disables its element.
TQRExpr *TfGENELPRO::CrearExpresion(TQRCustomBand *Banda, const QString &Nombre, int C, TField *Campo)
{
    auto *x = Crear<TQRExpr>(this, Nombre + QString::number(C), Banda);
    x->SetAlignment(Qt::AlignRight);
    x->SetAutoSize(false);
    x->SetAutoStretch(true);
    x->SetWordWrap(TieneWordWrap);
    x->Font() = LBCabecera[C]->Font();
    x->Font().Color = Qt::black;
    x->Font().Bold = true;
    x->SetColor(Banda->Color());
    if (EsCampoReal(Campo)) x->SetExpression(QStringLiteral("Sum(") + Campo->FieldName() + u')');
    x->SetMask(MascaraCampo(Campo->FieldName()));
    x->SetMaster(QuickRep);
    // The sum starts again after printing, so one group's total does not run into the next.
    x->SetResetAfterPrint(true);
    return x;
}

// Builds the listing with one column per printed field. Numbering comes first, then the old labels
// are freed and the geometry is set, because the loop depends on all three.
void TfGENELPRO::ConstruirColumnas()
{
    RenumerarCampos();
    BandaCabeceraGrupo->SetEnabled(!GroupExpression.isEmpty());
    BandaPieGrupo->SetEnabled(!GroupExpression.isEmpty());
    BandaTotales->SetEnabled(!ColumnasConTotales.isEmpty());
    BandaCabeceraGrupo->SetExpression(GroupExpression);
    // The border and the page break per record are set back here because a pass as cards may have
    // turned them on.
    BordeBandaDetalle->SetEnabled(false);
    BandaCabeceraGrupo->SetForceNewPage(SepararPorPaginas);
    BandaTotales->SetForceNewPage(SepararPorPaginas);
    BandaDetalle->SetForceNewPage(false);
    LiberarElementos();
    GeometriaPagina();
    const int ancho = TituloNombreEmpresa->Width();
    for (TQRShape *s : {SeparadorCabecera, SeparadorPieGrupo, SeparadorTotales}) {
        // ConstruirFichas disables the three separators, so they are enabled again before the
        // choice between header and footer lines below.
        s->SetEnabled(true);
        s->SetLeft(0);
        s->SetWidth(ancho);
    }
    SeparadorCabecera->SetEnabled(ColumnasConTotales.isEmpty());
    SeparadorPieGrupo->SetEnabled(!ColumnasConTotales.isEmpty());
    ListaColumnasConTotales = ColumnasConTotales.split(u',');

    TDataSet *datos = Datos();
    int x = 0;
    for (int i = 0; i <= IXMaxCampo; ++i) {
        TField *f = datos->Fields().at(i);
        const int c = f->Tag();
        if (c < 0 || c == kTagOculto) continue;
        const int anchoColumna = AnchoColumnaListado(i);
        // Two pixels stay free between columns: a column of 100 gives a label of 98, and the next
        // starts 100 further on. A width below 2 is held at 0.
        const int w = std::max(0, anchoColumna - 2);
        CrearCabecera(PageHeader, c, f->FieldName())->SetBounds(x, 79, w, 15);
        CrearValor(BandaDetalle, c, f, true);
        // CrearValor fills either the image or the label, so each one is tested before it is
        // placed.
        if (LBImagen[c]) LBImagen[c]->SetBounds(x, 0, w, BandaDetalle->Height());
        if (LBDetalle[c]) LBDetalle[c]->SetBounds(x, 0, w, 15);
        // Both totals are made for every printed column; which of them show is decided when their
        // band prints.
        LBPieGrupo[c] = CrearExpresion(BandaPieGrupo, QStringLiteral("LBPieGrupo"), c, f);
        LBPieGrupo[c]->SetBounds(x, 2, w, 15);
        LBTotales[c] = CrearExpresion(BandaTotales, QStringLiteral("LBTotales"), c, f);
        LBTotales[c]->SetBounds(x, 8, w, 15);
        x += anchoColumna;
    }
    BandaDetalle->SetHeight(15);
    BandaTotales->SetHeight(17);
}

// Builds one card per record: the fields run down each card column, with caption and value side by
// side in the detail band.
void TfGENELPRO::ConstruirFichas()
{
    for (TQRShape *s : {SeparadorCabecera, SeparadorPieGrupo, SeparadorTotales}) s->SetEnabled(false);
    RenumerarCampos();
    TDataSet *datos = Datos();
    int k = 0;
    for (int i = 0; i <= IXMaxCampo; ++i)
        if (const int t = datos->Fields().at(i)->Tag(); t >= 0 && t != kTagOculto) ++k;
    BordeBandaDetalle->SetEnabled(true);
    BandaDetalle->SetForceNewPage(SepararPorPaginas);
    LiberarElementos();
    GeometriaPagina();
    // At least one column, as the width is divided by this number.
    const int columnas = std::max(1, NumeroColumnasFicha);
    const int f = genelpro::CamposPorColumnaFicha(k, columnas);
    const double cw = double(TituloNombreEmpresa->Width()) / columnas;
    int y = 0;
    int m = 17;
    for (int i = 0; i <= IXMaxCampo; ++i) {
        TField *campo = datos->Fields().at(i);
        const int c = campo->Tag();
        if (c < 0 || c == kTagOculto) continue;
        // The column number is split by the fields per column: with f = 3, tag 4 goes to column 1,
        // second row, at height 34. The row restarts at 17 at the top of each column.
        const int n = c / f;
        const int x = int(cw * n);
        y = c % f == 0 ? 17 : y + 17;
        TQRLabel *cabecera = CrearCabecera(BandaDetalle, c, campo->FieldName());
        // The caption takes a third of the card column and the value the rest. With cw = 375 the
        // caption is 121 wide, and the value starts at x + 129 with a width of 242, ending 4 short
        // of the next column.
        cabecera->SetBounds(x + 4, y, int(cw / 3) - 4, 15);
        CrearValor(BandaDetalle, c, campo, false);
        const int izquierda = cabecera->Left() + cabecera->Width() + 4;
        const int ancho = int(cw * 2 / 3) - 8;
        if (LBImagen[c]) {
            LBImagen[c]->SetLeft(izquierda);
            LBImagen[c]->SetTop(y);
            LBImagen[c]->SetWidth(ancho);
        }
        if (LBDetalle[c]) {
            const int alto = EsCampoMemo(campo) ? NumeroLineasMemoFicha * 15 + 2 : 17;
            LBDetalle[c]->SetBounds(izquierda, y, ancho, alto);
        }
        // Moves on by the extra height of a memo. With 3 lines the memo is 47 high and y grows by
        // 32; the usual 17 then puts the next field 49 below, 2 clear of the memo.
        if (EsCampoMemo(campo)) y += NumeroLineasMemoFicha * 15 - 13;
        // The band is sized by the lowest row of all columns, not by the last one placed.
        m = std::max(m, y);
    }
    BandaDetalle->SetHeight(m + 32);
    BordeBandaDetalle->SetBounds(0, 2, TituloNombreEmpresa->Width() - 2, BandaDetalle->Height() - 2);
}

// When the configuration asks for it, prints in the page header what restricted the data. It runs
// after the labels are built, so that the positions it records include the column captions.
void TfGENELPRO::DescribirRestricciones()
{
    if (TextoParametroGeneral(QStringLiteral("ListarRestricciones")) != QLatin1String("SI")) return;
    QStringList posiciones;
    // Each header label is noted as name and top, for example "LBCabecera0=79", one per line.
    for (TQRPrintable *e : PageHeader->ControlList())
        if (qobject_cast<TQRLabel *>(e)) posiciones << e->objectName() + u'=' + QString::number(e->Top());
    PosicionesCabeceraListado = posiciones.join(QStringLiteral("\r\n"));
    AlturaCabeceraListado = PageHeader->Height();
    RestriccionesPendientesListado = true;
    if (fGENEINIC)
        PageHeader->BeforePrint = [](QObject *s, bool &p) { fGENEINIC->PageHeaderBeforePrint(s, p); };
    // The memo is this report's own: one left by another report form is not written to.
    if (!MemoRestriccionesListado || MemoRestriccionesListado->Parent() != PageHeader) {
        auto *memo = Crear<TQRMemo>(this, QStringLiteral("MemoRestriccionesListado"), PageHeader);
        memo->SetAutoSize(false);
        memo->SetBounds(0, TituloLogotipoEmpresa ? TituloLogotipoEmpresa->Height() + 2 : 2, PageHeader->Width(), 17);
        memo->Font() = FuenteListadoPropiedades(8, false, ColorMejor(QColor(128, 0, 0)));
        MemoRestriccionesListado = memo;
    }
    // The description is made anew at each pass, never appended to the previous one.
    QString texto;
    // The SQL text and filter are described for a query dataset, except the one named
    // QryConsultasSQL; other datasets get only the ranges and filters of the programmable listing.
    if (auto *consulta = qobject_cast<TKRMQuery *>(Datos());
        consulta && consulta->objectName() != QLatin1String("QryConsultasSQL")) {
        texto = QStringLiteral("Sentencia SQL: ") + consulta->SQL().join(u' ');
        if (!consulta->Filter().isEmpty()) texto += QStringLiteral(". Filtro: ") + consulta->Filter();
    }
    texto += RestriccionesListadoProgramable();
    // Line breaks are taken out so the text runs on as one paragraph. "Edit" is removed wherever
    // it occurs, also inside a longer word.
    texto.remove(u'\r').remove(u'\n').remove(QStringLiteral("Edit"));
    MemoRestriccionesListado->SetText(texto);
}

QString TfGENELPRO::RestriccionesListadoProgramable() const
{
    // Only a listing run from the programmable listing has its ranges and filters.
    if (!fGENECPRO || !Datos() || fGENECPRO->DSAjustar->DataSet() != Datos()) return QString();
    QString texto;
    const TStringGrid *rejilla = fGENECPRO->StringGrid;
    // Row 0 is skipped. Column 0 holds the field, 1 the lower limit and 2 the upper: Codigo with 1
    // and 9 gives "Desde Codigo: 1, Hasta Codigo: 9, ". A row with a single limit is still
    // described.
    for (int f = 1; f < rejilla->RowCount(); ++f) {
        const QString desde = rejilla->Cells(1, f);
        const QString hasta = rejilla->Cells(2, f);
        if (desde.isEmpty() && hasta.isEmpty()) continue;
        const QString campo = rejilla->Cells(0, f);
        texto += QStringLiteral("Desde ") + campo + QStringLiteral(": ") + desde + QStringLiteral(", Hasta ") + campo
                 + QStringLiteral(": ") + hasta + QStringLiteral(", ");
    }
    const QString filtros = fGENECPRO->MemoFiltros->toPlainText();
    if (!filtros.isEmpty()) texto += QStringLiteral(" Filtros: ") + filtros;
    return texto;
}

// Prepares each pass in a fixed order: reopen the data, settle the paper, build the elements, then
// apply parameters, logo and translation, which need the new elements in place.
void TfGENELPRO::QuickRepBeforePrint(QObject *, bool &)
{
    if (auto *tabla = qobject_cast<TKRMTable *>(Datos())) {
        // The table is closed so that the new setting is in place when it opens, and it opens
        // before the numbering, which works on its fields.
        tabla->Close();
        tabla->Mostrar100Percent = true;
        tabla->Open();
    }
    // The default is stored and not just used, since GeometriaPagina reads the same member for the
    // width.
    if (TamanioPagina.isEmpty()) TamanioPagina = QStringLiteral("A4");
    QuickRep->SetPaperSize(TamanioPagina == QLatin1String("A3") ? TQRPaperSize::A3 : TQRPaperSize::A4);
    if (!Datos()) return;
    if (EsFormatoFicha) ConstruirFichas();
    else ConstruirColumnas();
    DescribirRestricciones();
    BandaDetalle->SetEnabled(!ListarSoloTotales);
    if (fGENEINIC) {
        fGENEINIC->AplicarParametrosQuickReport(this, QuickRep);
        if (!LogotipoEmpresaActual.isEmpty()) fGENEINIC->AsignarLogoEmpresa(TituloLogotipoEmpresa, LogotipoEmpresaActual);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
}

void TfGENELPRO::QuickRepPreview(QObject *)
{
    // One window per preview; it frees itself when it closes.
    auto *vista = new TfGENEPREV();
    VentanaPrevia = vista;
    vista->AsignarInforme(QuickRep);
    vista->Show();
}

// Loads the current row into the labels and pictures before the band prints. LBDetallePrint may
// then replace the text of a label as it is printed.
void TfGENELPRO::BandaDetalleBeforePrint(QObject *, bool &)
{
    TDataSet *datos = Datos();
    for (int c = 0; c < MaxColumnas; ++c) {
        if (!LBDetalle[c] && !LBImagen[c]) continue;
        const int i = BuscarCampoPorTag(c);
        if (i < 0) continue;
        const TField *f = datos->Fields().at(i);
        if (LBDetalle[c]) LBDetalle[c]->SetCaption(f->DisplayText());
        // Empty or unreadable data gives a null image, which is still assigned, so the picture of
        // the previous row does not remain.
        if (LBImagen[c]) LBImagen[c]->SetPicture(QImage::fromData(f->AsVariant().toBytes()));
    }
    if (!TieneInstruccionesListado) return;
    // The pair "\r\n" is tried first; otherwise it would count as two breaks and add an empty
    // line.
    ListaInstrucciones = datos->Fields().last()->AsString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // "Negrita" in the first instruction line makes the whole row bold.
    const bool negrita = !ListaInstrucciones.isEmpty() && ListaInstrucciones.first().contains(QLatin1String("Negrita"));
    for (TQRLabel *l : LBDetalle) {
        if (!l) continue;
        // The font is set again for each row, so the bold of one row does not carry over to the
        // next.
        l->Font() = BandaDetalle->Font();
        l->Font().Bold = negrita;
    }
}

// Gives the final text of a detail label. The column comes from the label's name, "LBDetalle12"
// being column 12, and the field from its tag; where no case below applies, the caption already
// loaded stands.
void TfGENELPRO::LBDetallePrint(QObject *Sender, QString &Value)
{
    auto *l = qobject_cast<TQRLabel *>(Sender);
    if (!l) return;
    bool ok = false;
    const int c = l->objectName().mid(QStringLiteral("LBDetalle").size()).toInt(&ok);
    const int i = ok ? BuscarCampoPorTag(c) : -1;
    if (i < 0) return;
    const TField *f = Datos()->Fields().at(i);
    try {
        if (EsCampoReal(f)) {
            // A null number prints as blank, not as zero.
            Value = f->IsNull() ? QString() : FormatFloat(MascaraCampo(f->FieldName()), f->AsFloat());
        } else if (f->DataType() == TFieldType::ftDateTime) {
            const double v = f->AsFloat();
            // A date-time of 0 prints as blank. A field with HORA in its name shows the time
            // alone; the others keep their display text.
            if (v == 0) Value.clear();
            else if (f->FieldName().toUpper().contains(QLatin1String("HORA"))) Value = FormatDateTime(QStringLiteral("hh:nn:ss"), v);
        }
    } catch (...) {
        // A value that cannot be formatted keeps its text, and the row's alignment instructions
        // are not applied to it.
        return;
    }
    if (!TieneInstruccionesListado) return;
    // Back to the default first, since the label is reused for each row. A line such as
    // "Importe=JR" then aligns that field to the right; the field name ignores case, "JR" does
    // not.
    l->SetAlignment(AlineacionPorDefecto(f));
    const QString prefijo = f->FieldName() + u'=';
    for (const QString &linea : std::as_const(ListaInstrucciones))
        if (linea.startsWith(prefijo, Qt::CaseInsensitive) && linea.mid(prefijo.size()).contains(QLatin1String("JR")))
            l->SetAlignment(Qt::AlignRight);
}

// Draws the group's heading as one picture, made anew for each group: title and value, side by
// side, of the hidden fields named in the group expression.
void TfGENELPRO::BandaCabeceraGrupoBeforePrint(QObject *, bool &)
{
    const QStringList partes = GroupExpression.split(u'+');
    ImgCabeceraGrupo->SetBounds(0, 0, BandaCabeceraGrupo->Width(), BandaCabeceraGrupo->Height());
    ImgCabeceraGrupo->SetStretch(true);
    // The picture takes its size from the bounds set just above, so those have to come first.
    QImage imagen(ImgCabeceraGrupo->Width(), ImgCabeceraGrupo->Height(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    QFont fuente = QRFuente(FuenteListadoPropiedades(8, true));
    pintor.setFont(fuente);
    const QFontMetrics medidas(fuente);
    TDataSet *datos = Datos();
    int x = 0;
    for (int i = 0; datos && i <= IXMaxCampo; ++i) {
        const TField *f = datos->Fields().at(i);
        // Fields with a column of their own already show their value in the detail, so the heading
        // takes the hidden ones only.
        if (f->Tag() != kTagOculto) continue;
        const QString nombre = f->FieldName();
        // The expression is split at "+", and a name counts with or without single quotes: both
        // Zona and 'Zona' match the field Zona.
        if (!partes.contains(nombre) && !partes.contains(u'\'' + nombre + u'\'')) continue;
        const QString titulo = TituloColumnaListado(nombre) + u':';
        pintor.setPen(ColorMejor(QColor(0, 0, 128)));
        pintor.drawText(x, 4 + medidas.ascent(), titulo);
        // Each text moves x on by its measured width, plus 4 after a title and 8 after a value, so
        // pairs stand further apart than their parts.
        x += medidas.horizontalAdvance(titulo) + 4;
        const QString valor = f->DisplayText();
        pintor.setPen(Qt::black);
        pintor.drawText(x, 4 + medidas.ascent(), valor);
        x += medidas.horizontalAdvance(valor) + 8;
    }
    pintor.end();
    ImgCabeceraGrupo->SetPicture(imagen);
}

// Decides which totals show in the band about to print: those of real fields, either all of them
// with "Todas" or the ones listed by name. With "Importe,Nombre" and Nombre a text field, only
// Importe is totalled.
void TfGENELPRO::BandaTotalesBeforePrint(QObject *Sender, bool &)
{
    // Cards have no total elements, so there is nothing to enable.
    if (EsFormatoFicha) return;
    TDataSet *datos = Datos();
    const bool todas = ColumnasConTotales == QLatin1String("Todas");
    const auto &lista = Sender == BandaPieGrupo ? LBPieGrupo : LBTotales;
    for (int c = 0; c < MaxColumnas; ++c) {
        if (!lista[c]) continue;
        const int i = BuscarCampoPorTag(c);
        if (i < 0) continue;
        const TField *f = datos->Fields().at(i);
        bool conTotal = EsCampoReal(f);
        if (!todas && !ListaColumnasConTotales.contains(f->FieldName(), Qt::CaseInsensitive)) conTotal = false;
        lista[c]->SetEnabled(conTotal);
    }
}
