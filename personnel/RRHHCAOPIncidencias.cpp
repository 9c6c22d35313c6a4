// TfRRHHCAOP: the panel "Incidencias del Calendario del Operario": the timed incidences (INCCALOP)
// of the shown operator in the shown month, their defaults, times, analysis group and colour,
// and the toggle that shows or hides the panel.
#include "personnel/RRHHCAOP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QPainter>

void TfRRHHCAOP::CrearIncidencias()
{
    IncidenciasCalendario = new TTablaCamposCalculados(this);
    IncidenciasCalendario->setObjectName(QStringLiteral("IncidenciasCalendario"));
    IncidenciasCalendario->SetTableName(QStringLiteral("INCCALOP"));
    IncidenciasCalendario->AgregarCampoCalculado(QStringLiteral("DescripcionGA"), TFieldType::ftString, 40,
                                                 QStringLiteral("GrupoAnalisis"));
    IncidenciasCalendario->Loaded();
    IncidenciasCalendario->OnCalcFields = [this](TDataSet *) { IncidenciasCalendarioCalcFields(); };
    IncidenciasCalendario->OnNewRecord = [this](TDataSet *) { IncidenciasCalendarioNewRecord(); };
    DSIncidenciasCalendario = new TKRMDataSource(this);
    DSIncidenciasCalendario->setObjectName(QStringLiteral("DSIncidenciasCalendario"));
    DSIncidenciasCalendario->SetDataSet(IncidenciasCalendario);
    const TColumnaMaestro columnas[] = {{"Fecha", "Fecha", 67},
                                        {"Linea", "Lin", 20},
                                        {"GrupoAnalisis", "Gr.Análisis", 58},
                                        {"DescripcionGA", "Descripción G.A.", 194},
                                        {"HoraInicio", "H.Inicio", 62},
                                        {"HoraFinal", "H.Final", 60},
                                        {"Tiempo", "Tiempo", 62},
                                        {"Descripcion", "Descripción", 200},
                                        {"DescripcionAmpliada", "...", 16},
                                        {"Color", "Color", 64}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    DBGrid1->SetDataSource(DSIncidenciasCalendario);
    DBGrid1->OnDblClick = [this](QObject *s) {
        // The extended description opens its viewer; the other columns search.
        const TField *campo = DBGrid1->SelectedField();
        if (campo && campo->FieldName() == QLatin1String("DescripcionAmpliada")) DBGrid1EditButtonClick(s);
        else BuscarDatosDBEdit(s);
    };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int c, TColumn *, TGridDrawState) { DBGrid1DrawColumnCell(r, c); };
}

void TfRRHHCAOP::FiltrarIncidenciasMes()
{
    if (!IncidenciasCalendario->Active()) return;
    TDateTime primero = 0, ultimo = 0;
    const QString operario = RangoMes(primero, ultimo) ? EditOperario->text() : QStringLiteral("-1");
    IncidenciasCalendario->SetRange({TVarRec(operario), TVarRec(Variant::fromDateTime(ObtenerPrimerDiaMes(primero)))},
                                    {TVarRec(operario), TVarRec(Variant::fromDateTime(ObtenerFinDeMes(primero)))});
}

void TfRRHHCAOP::pbZoomClick(QObject *)
{
    const bool mostrar = pbZoom->isChecked();
    if (P4->isHidden() == mostrar) {
        P4->setVisible(mostrar);
        resize(width(), height() + (mostrar ? P4->height() : -P4->height()));
    }
    FiltrarIncidenciasMes();
}

void TfRRHHCAOP::IncidenciasCalendarioNewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    IncidenciasCalendario->FieldByName(QStringLiteral("CodigoOperario"))->SetAsString(EditOperario->text());
    // The day first: the line counts within the operator's day.
    IncidenciasCalendario->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    IncidenciasCalendario->FieldByName(QStringLiteral("Linea"))
        ->SetAsInteger(ModuloDatos->ContadorLinea(IncidenciasCalendario, 1, -1, -1));
}

void TfRRHHCAOP::DBGrid1ColExit(QObject *)
{
    if (!IncidenciasCalendario->Active() || IncidenciasCalendario->IsEmpty()) return;
    const TDateTime inicio = IncidenciasCalendario->FieldByName(QStringLiteral("HoraInicio"))->AsDateTime();
    const TDateTime final = IncidenciasCalendario->FieldByName(QStringLiteral("HoraFinal"))->AsDateTime();
    // 00:00 is no hour.
    if (ConvertirHoraEnDecimal(inicio) == 0 || ConvertirHoraEnDecimal(final) == 0) return;
    if (!EnEdicion(IncidenciasCalendario)) IncidenciasCalendario->Edit();
    IncidenciasCalendario->FieldByName(QStringLiteral("Tiempo"))
        ->SetAsFloat(ConvertirHoraEnDecimal(final) - ConvertirHoraEnDecimal(inicio));
    IncidenciasCalendario->Post();
}

void TfRRHHCAOP::BuscarDatosDBEdit(QObject *)
{
    const TField *campo = DBGrid1->SelectedField();
    if (!campo || !IncidenciasCalendario->Active()) return;
    if (campo->FieldName() == QLatin1String("GrupoAnalisis")) {
        try {
            if (!EnEdicion(IncidenciasCalendario)) IncidenciasCalendario->Edit();
            const Variant elegido = BuscarRegistro(QStringLiteral("GRANALIS"), 0, QString());
            if (elegido.isArray() && elegido.count() > 0)
                IncidenciasCalendario->FieldByName(QStringLiteral("GrupoAnalisis"))->SetAsString(elegido[0].toString());
        } catch (const std::exception &) {
            // A search that fails changes nothing.
        }
    } else if (campo->FieldName() == QLatin1String("Color")) {
        if (!ModuloDatos || !ModuloDatos->ColorDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.ColorDialog1"));
        if (!ModuloDatos->ColorDialog1->Execute()) return;
        const QColor c = ModuloDatos->ColorDialog1->Color();
        if (!EnEdicion(IncidenciasCalendario)) IncidenciasCalendario->Edit();
        IncidenciasCalendario->FieldByName(QStringLiteral("Color"))->SetAsInteger(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
}

void TfRRHHCAOP::DBGrid1EditButtonClick(QObject *)
{
    if (!IncidenciasCalendario->Active()) return;
    if (!EnEdicion(IncidenciasCalendario)) IncidenciasCalendario->Edit();
    const QString titulo = QStringLiteral("Fecha ") + IncidenciasCalendario->FieldByName(QStringLiteral("Fecha"))->AsString()
                           + QStringLiteral(" - Descripción Ampliada");
    const QString texto = VisualizarAsignarCampoTexto(IncidenciasCalendario, titulo, QStringLiteral("DescripcionAmpliada"));
    IncidenciasCalendario->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(texto);
    IncidenciasCalendario->Post();
}

void TfRRHHCAOP::IncidenciasCalendarioCalcFields()
{
    TField *descripcion = IncidenciasCalendario->FindField(QStringLiteral("DescripcionGA"));
    if (!descripcion) return;
    const QString grupo = IncidenciasCalendario->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString();
    QString texto;
    if (!grupo.isEmpty()) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Descripcion FROM GRANALIS WHERE Codigo = ") + Entrecomillar(grupo), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        if (!r.startsWith(QLatin1String("Error"))) texto = r.section(QStringLiteral("\r\n"), 0, 0);
    }
    descripcion->SetAsString(texto);
}

void TfRRHHCAOP::DBGrid1DrawColumnCell(const QRect &Rect, int DataCol)
{
    TColumn *columna = DataCol >= 0 && DataCol < DBGrid1->Columns().Count() ? DBGrid1->Columns()[DataCol] : nullptr;
    QPainter *lienzo = DBGrid1->Canvas();
    if (!columna || !lienzo || columna->FieldName() != QLatin1String("Color")) return;
    const TField *campo = columna->Field();
    if (!campo) return;
    const int valor = campo->AsInteger();
    lienzo->fillRect(Rect, QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF));
    lienzo->drawText(Rect.topLeft() + QPoint(2, 2 + lienzo->fontMetrics().ascent()), campo->AsString());
}
