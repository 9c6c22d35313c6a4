// Handlers the kernel lends to the forms' controls: translated items of combo and list boxes,
// status-bar panels in the window's gradient colour, the form's resize, the search table of a
// plain edit box on double-click, float fields shown with their mask and never as infinite,
// and the grids' filter-by-value commands.
#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GenemoduServicios.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>

#include <cmath>

int ColorGradienteInicio = 0x00F0F0F0;
int ColorGradienteFin = 0x00F0F0F0;

namespace {

QColor ColorDelphi(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// ---------------------------------------------------------------- search table of an edit box

const QString kLocalizarTabla = QStringLiteral("Localizar una tabla adecuada ahora");
const QString kTablaTextos = QStringLiteral("Asociar permanentemente la tabla de Textos");
const QString kNoPreguntar = QStringLiteral("No preguntar nunca más para este control");

// The association key of a control: its name, or for an operator's control the program's own
// name, "." and its name (each program keeps its own).
QString ClaveControl(const QObject *control)
{
    const QString nombre = control->objectName();
    if (!nombre.toUpper().contains(QLatin1String("OPERARIO"))) return nombre;
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
    return programa + u'.' + nombre;
}

QString SinMarcaDefecto(const QString &opcion)
{
    return opcion.startsWith(u'*') ? opcion.mid(1) : opcion;
}

// ---------------------------------------------------------------- filter by value

bool EsCampoTexto(const TField *campo)
{
    switch (campo->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo: return true;
    default: return false;
    }
}

bool EsCampoDecimal(const TField *campo)
{
    switch (campo->DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return true;
    default: return false;
    }
}

// The decimals a value of the field holds: a BCD field its Size; a float field what its
// significant digits leave after the integer part, at most the six decimals the database
// keeps.
int DecimalesCampo(const TField *campo, double valor)
{
    if (campo->DataType() == TFieldType::ftBCD || campo->DataType() == TFieldType::ftFMTBcd)
        return qBound(0, campo->Size(), 15);
    int precision = 15;
    if (auto *f = qobject_cast<const TFloatField *>(campo)) precision = f->Precision();
    const double absoluto = std::fabs(valor);
    const int enteros = absoluto >= 1 ? int(std::floor(std::log10(absoluto))) + 1 : 0;
    return qBound(0, precision - enteros, 6);
}

// A number as a quoted SQL literal with "." (at least six decimals); a client data set reads
// its first "." as the regional ",".
QString LiteralNumero(double valor, int decimales, bool conjuntoCliente)
{
    QString texto = QString::number(valor, 'f', qMax(6, decimales));
    if (conjuntoCliente) texto.replace(texto.indexOf(u'.'), 1, QStringLiteral(","));
    return u'\'' + texto + u'\'';
}

QString CondicionDecimal(const QString &nombre, const QString &op, QString valor, const TField *campo,
                         bool conjuntoCliente)
{
    if (valor.contains(u'.') && valor.contains(u',')) valor.remove(u'.');
    const double numero = ConvertirTextoEnReal(valor, QString());
    // "equal" means equal within the field's precision: half a unit of its last decimal
    const int decimales = DecimalesCampo(campo, numero);
    const double margen = 0.5 * std::pow(10.0, -decimales);
    const QString bajo = LiteralNumero(numero - margen, decimales + 1, conjuntoCliente);
    const QString alto = LiteralNumero(numero + margen, decimales + 1, conjuntoCliente);
    if (op == QLatin1String("="))
        return u'(' + nombre + QStringLiteral(" >= ") + bajo + QStringLiteral(") AND (") + nombre
               + QStringLiteral(" <= ") + alto + u')';
    if (op == QLatin1String(">=")) return u'(' + nombre + QStringLiteral(" >= ") + bajo + u')';
    return u'(' + nombre + u' ' + op + u' ' + alto + u')';
}

// The field of the grid's first column bound to that name, ignoring case.
TField *CampoDeRejilla(TDBGrid *rejilla, const QString &nombre)
{
    for (int i = 0; i < rejilla->Columns().Count(); ++i) {
        TColumn *c = rejilla->Columns()[i];
        if (c->FieldName().compare(nombre, Qt::CaseInsensitive) == 0 && c->Field()) return c->Field();
    }
    return nullptr;
}

// The field names of the grid's bound columns, one per line.
QString CamposDeRejilla(TDBGrid *rejilla)
{
    QStringList nombres;
    for (int i = 0; i < rejilla->Columns().Count(); ++i) {
        TColumn *c = rejilla->Columns()[i];
        if (c->Field() && c->FieldName() != QLatin1String("GENEMLISLinea")) nombres << c->FieldName();
    }
    return nombres.join(QStringLiteral("\r\n"));
}

} // namespace

// ---------------------------------------------------------------- drawing

void TfGENEINIC::DBGridDrawColumnCellStandard(QObject *Sender, const QRect &Rect, int, TColumn *Column,
                                              QFlags<TGridDrawStateFlag>)
{
    auto *rejilla = qobject_cast<TDBGrid *>(Sender);
    QPainter *canvas = rejilla ? rejilla->Canvas() : nullptr;
    TField *campo = Column ? Column->Field() : nullptr;
    if (!canvas || !campo) return;
    const TFieldType tipo = campo->DataType();
    if (tipo != TFieldType::ftMemo && tipo != TFieldType::ftWideMemo && tipo != TFieldType::ftFmtMemo) return;
    const QPen pluma = canvas->pen();
    const bool vacio = campo->AsString().isEmpty();
    if (!vacio) {
        int rojo = 0x0000FF;
        try {
            rojo = GetBetterColor(rojo);
        } catch (const ENoDisponible &) {
            // without looks red stays red
        }
        canvas->setPen(ColorDelphi(rojo));
    }
    if (canvas->brush().style() != Qt::NoBrush) canvas->fillRect(Rect, canvas->brush());
    canvas->drawText(Rect.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     vacio ? QStringLiteral(" ...") : QStringLiteral(" ->"));
    canvas->setPen(pluma);
}

void TfGENEINIC::OnDrawItemStandard(QObject *Control, int Index, const QRect &Rect, TOwnerDrawState State)
{
    QPainter *canvas = nullptr;
    QString texto;
    QWidget *control = nullptr;
    if (auto *combo = qobject_cast<TComboBox *>(Control)) {
        canvas = combo->Canvas();
        texto = combo->itemText(Index);
        control = combo;
    } else if (auto *lista = qobject_cast<TListBox *>(Control)) {
        canvas = lista->Canvas();
        texto = lista->item(Index) ? lista->item(Index)->text() : QString();
        control = lista;
    }
    if (!canvas) return;
    const bool elegido = State.testFlag(TOwnerDrawStateFlag::odSelected);
    const QPalette &paleta = control->palette();
    canvas->fillRect(Rect, elegido ? paleta.highlight() : paleta.base());
    canvas->setPen(elegido ? paleta.highlightedText().color() : paleta.text().color());
    if (ServiciosModuloDatos().getCamposIdioma) texto = ServiciosModuloDatos().getCamposIdioma(texto, QString());
    canvas->drawText(Rect, Qt::AlignLeft | Qt::AlignTop, texto);
}

void TfGENEINIC::OnStatusBarDrawPanel(QWidget *StatusBar, QPainter *Canvas, const QString &PanelText,
                                      const QRect &Rect)
{
    if (!StatusBar || !Canvas || CapacidadesAplicacion.contains(QLatin1String("Coat"))) return;
    QWidget *form = BuscarSiguienteFormulario(StatusBar);
    if (!form) return;
    auto *tform = qobject_cast<TForm *>(form);
    const bool hijaMDI = tform ? tform->FormStyle() == TFormStyle::fsMDIChild : form->parentWidget() != nullptr;
    Canvas->fillRect(Rect, ColorDelphi(hijaMDI ? ColorGradienteInicio : ColorGradienteFin));
    Canvas->drawText(Rect, Qt::AlignLeft | Qt::AlignTop, PanelText);
}

// ---------------------------------------------------------------- form and edit boxes

void TfGENEINIC::OnFormResize(QObject *Sender)
{
    auto *form = qobject_cast<QWidget *>(Sender);
    if (!form) return;
    QWidget *activo = form->focusWidget();
    if (activo && !form->isAncestorOf(activo)) activo = nullptr;
    if (ExisteMetodo(form, QStringLiteral("FormResize")))
        EjecutarMetodoPorNombre(form, QStringLiteral("FormResize"), activo);
    auto *tform = qobject_cast<TForm *>(form);
    QWidget *ventana = tform && tform->SubWindow() ? static_cast<QWidget *>(tform->SubWindow()) : form;
    if (ventana->isMinimized()) ventana->update();
}

void TfGENEINIC::OnDblClick(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    if (!edit || !ServiciosModuloDatos().getTablaBusqueda) return;
    const QString clave = ClaveControl(edit);
    QString tabla = ServiciosModuloDatos().getTablaBusqueda(clave);
    const QString nombreCitado = Entrecomillar(SepararPalabras(edit->objectName()));
    const auto asociar = [&](const QString &valor) {
        if (ServiciosModuloDatos().setTablaBusqueda) ServiciosModuloDatos().setTablaBusqueda(clave, valor);
    };
    if (tabla.isEmpty()) {
        const QString eleccion = SinMarcaDefecto(SeleccionOpciones(
            QStringLiteral("Titulo=Seleccione una opción\r\nFormato=0,0,300,0\r\nDescripcion=")
                + QStringLiteral("Actualmente no existe una tabla de búsqueda asociada al control ")
                + nombreCitado + QStringLiteral(". ")
                + QStringLiteral("Escoja la opción adecuada entre las siguientes:\r\nOpciones="),
            u'*' + kLocalizarTabla + QStringLiteral("\r\n") + kTablaTextos + QStringLiteral("\r\n") + kNoPreguntar));
        if (eleccion == kLocalizarTabla) {
            tabla = SeleccionOpciones(QStringLiteral("Titulo=Selección de Tabla\r\nFormato=0,0,300,0\r\nOpciones=Ordenada"),
                                      GetTablasFromArchivoCfg(QStringLiteral("ExcluirTablasBDGeneral")));
            if (tabla.isEmpty()) return;
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("El control ") + nombreCitado
                                          + QStringLiteral(" se asociará con la tabla ") + tabla
                                          + QStringLiteral(" de forma permanente. ") + QStringLiteral("¿Está conforme?"),
                                      QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("SI")) asociar(tabla);
        } else if (eleccion == kTablaTextos) {
            tabla = QStringLiteral("TEXTO");
            asociar(tabla);
        } else if (eleccion == kNoPreguntar) {
            asociar(QStringLiteral("Ninguna"));
            return;
        } else {
            return;
        }
    }
    if (tabla == QLatin1String("Ninguna")) return;
    if (!BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = BuscarRegistro(tabla, 0, QString());
    const Variant primero = elegido.isArray() ? elegido.items().value(0) : elegido;
    const QString codigo = primero.isNullOrEmpty() ? QString() : primero.toString();
    if (codigo.isEmpty()) return;
    if (tabla == QLatin1String("TEXTO"))
        edit->setText(TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Texto FROM TEXTO WHERE Codigo = ") + Entrecomillar(codigo),
            QStringLiteral("Database"), QString()));
    else
        edit->setText(codigo);
}

void TfGENEINIC::OnGetTextFloat(TField *Sender, QString &Text, bool)
{
    if (!Sender) return;
    double valor = Sender->AsFloat();
    if (!std::isfinite(valor)) valor = 0;
    auto *numerico = qobject_cast<TNumericField *>(Sender);
    const QString mascara = numerico && !numerico->DisplayFormat().isEmpty() ? numerico->DisplayFormat()
                                                                               : PlantillasNumericas[0];
    Text = FormatFloat(mascara, valor);
}

// ---------------------------------------------------------------- filter by value

bool TfGENEINIC::FiltrarRegistrosporValorClick(QObject *Sender, TKRMDBGrid *DBGrid, const QString &Opciones)
{
    if (!DBGrid) return false;
    TDataSet *ds = DBGrid->DataSet();
    if (!ds) return false;
    const QString item = Sender ? Sender->objectName() : QString();
    QString op, pregunta;
    if (item == QLatin1String("FiltrarRegistrosporValorIgualA")) {
        op = QStringLiteral("=");
        pregunta = QStringLiteral("Introduzca el valor del campo ");
    } else if (item == QLatin1String("FiltrarRegistrosporContieneA")) {
        op = QStringLiteral("LIKE");
        pregunta = QStringLiteral("Introduzca un valor contenido en el campo ");
    } else if (item == QLatin1String("FiltrarRegistrosporValorDesde")) {
        op = QStringLiteral(">=");
        pregunta = QStringLiteral("Introduzca el valor Desde ");
    } else {
        op = QStringLiteral("<=");
        pregunta = QStringLiteral("Introduzca el valor Hasta ");
    }
    TField *seleccionado = DBGrid->SelectedField();
    if (op == QLatin1String("LIKE") && (!seleccionado || !EsCampoTexto(seleccionado))) return false;
    const TDataSetState estado = ds->State();
    if (estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert || estado == TDataSetState::dsSetKey)
        return false;
    if (seleccionado && seleccionado->Calculated()) return false;

    QString nombre;
    if (Opciones.contains(QLatin1String("Campo="))) {
        nombre = ExtraerEntre(Opciones, QStringLiteral("Campo="), QStringLiteral(","));
    } else if (DBGrid->Options().testFlag(TDBGridOption::dgRowSelect)) {
        nombre = SeleccionOpciones(QStringLiteral("Titulo=Seleccione el campo\r\nFormato=0,0,400,0"),
                                   CamposDeRejilla(DBGrid));
        if (nombre.isEmpty()) return false;
    } else {
        if (!seleccionado) return false;
        nombre = seleccionado->FieldName();
    }
    TField *campo = CampoDeRejilla(DBGrid, nombre);
    if (!campo) return false;
    QString valor = campo->Text();
    PreguntaSegunSilencio(pregunta + AbreviarNombre(nombre, 1), valor);
    if (valor.isEmpty()) return false;

    auto *tabla = qobject_cast<TKRMTable *>(ds);
    QString filtro = tabla ? tabla->FiltroUsuario() : ds->Filter();
    if (!filtro.isEmpty()) filtro += QStringLiteral(" AND ");
    // the typed value reaches the filter only as a number or as a quoted literal
    if (EsCampoDecimal(campo))
        filtro += CondicionDecimal(nombre, op, valor, campo, qobject_cast<TClientDataSet *>(ds) != nullptr);
    else if (op == QLatin1String("LIKE"))
        filtro += u'(' + nombre + QStringLiteral(" LIKE ") + Entrecomillar(u'%' + valor + u'%') + u')';
    else
        filtro += u'(' + nombre + u' ' + op + u' ' + Entrecomillar(valor) + u')';
    try {
        if (tabla) tabla->SetFiltroUsuario(filtro);
        else ds->SetFilter(filtro);
        if (!ds->Filtered()) ds->SetFiltered(true);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible filtrar registros! Motivo: ") + TextoExcepcion(e));
        return false;
    }
    return true;
}
