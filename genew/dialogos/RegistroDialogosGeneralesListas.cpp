// The kernel's list dialogs on screen: the list editor (MantenimientoLista) and the range
// editor (SeleccionDesdeHasta). Each builds the table from a "Tabla Temporal" script, fills it
// from delimited text, shows TfGENEMLIS modally, reads the rows back and deletes the table,
// whatever the answer.
#include "genew/dialogos/RegistroDialogosGeneralesInterno.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/dialogos/Genemlis.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/Generuti.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

const QString kMarcaMemo = QStringLiteral("·");

bool EsMemoListas(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == TFieldType::ftMemo || t == TFieldType::ftWideMemo || t == TFieldType::ftFmtMemo;
}

// The list dialog with its temporary table; the table is closed and deleted and the dialog
// freed when the object ends, errors ignored.
class DialogoLista
{
public:
    DialogoLista() : m_form(std::make_unique<TfGENEMLIS>()) { m_form->Temporal->Mostrar100Percent = true; }
    ~DialogoLista()
    {
        TKRMTable *t = m_form->Temporal;
        try {
            if (EnEdicion(t)) t->Cancel();
        } catch (const std::exception &) {
        }
        try {
            t->Close();
        } catch (const std::exception &) {
        }
        try {
            if (!t->TableName().isEmpty()) t->DeleteTable();
        } catch (const std::exception &) {
        }
    }
    DialogoLista(const DialogoLista &) = delete;
    DialogoLista &operator=(const DialogoLista &) = delete;
    TfGENEMLIS *operator->() const { return m_form.get(); }
    TfGENEMLIS &operator*() const { return *m_form; }

private:
    std::unique_ptr<TfGENEMLIS> m_form;
};

int EnteroODefecto(const QString &texto, int defecto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : defecto;
}

// The value of a field as the list's text: a memo's line breaks become "·".
QString TextoCampoListas(const TField *f)
{
    QString texto = f->AsString();
    if (EsMemoListas(f)) texto.replace(kCRLF, kMarcaMemo);
    return texto;
}

// Fields 1 to `campos` of the current row joined by "|".
QString TextoFila(TKRMTable *t, int campos)
{
    QStringList valores;
    for (int i = 1; i <= campos && i < t->FieldCount(); ++i) valores << TextoCampoListas(t->Fields().at(i));
    return valores.join(u'|');
}

// How the list editor is asked to work, from the "Modo" parameter.
struct ModoLista
{
    bool consulta;      // the rows are shown to choose from, not edited
    bool eliminar;      // a consultation that may delete rows
    bool sinSeleccion;  // a consultation with nothing to choose
};

ModoLista LeerModoLista(const QString &Parametros)
{
    const QString modo = ObtenerValorParametro(QStringLiteral("Modo"), Parametros);
    return {modo.contains(QLatin1String("Consulta")), modo.contains(QLatin1String("Eliminar")),
            modo.contains(QLatin1String("Sin Seleccion"))};
}

// The dialog window's place and size from the "Formato" parameter (left,top,width,height).
void LeerFormatoVentanaLista(const QString &Parametros)
{
    QString formato = ObtenerValorParametro(QStringLiteral("Formato"), Parametros);
    if (formato.endsWith(u';')) formato.chop(1);
    FormatoVentanaLista.Left = EnteroODefecto(ObtenerElemento(0, formato, QStringLiteral(",")), 0);
    FormatoVentanaLista.Top = EnteroODefecto(ObtenerElemento(1, formato, QStringLiteral(",")), 0);
    FormatoVentanaLista.Width = EnteroODefecto(ObtenerElemento(2, formato, QStringLiteral(",")), 0);
    FormatoVentanaLista.Height = EnteroODefecto(ObtenerElemento(3, formato, QStringLiteral(",")), 0);
}

// The dialog's title, and its grid and buttons for a consultation or an edition.
void PrepararDialogoLista(TfGENEMLIS &form, const ModoLista &modo, const QString &Parametros)
{
    form.SetCaption(ObtenerValorParametro(QStringLiteral("Titulo"), Parametros));
    if (modo.consulta) {
        form.DBGrid1->SetReadOnly(!modo.eliminar);
        form.pbRestablecer->setVisible(false);
        form.pbAceptar->setText(QStringLiteral("&Conforme"));
        if (modo.sinSeleccion) {
            form.pbAceptar->setToolTip(QString());
            form.pbCancelar->setToolTip(QStringLiteral("Abandonar"));
        } else {
            form.pbAceptar->setToolTip(QStringLiteral("Aceptar los datos seleccionados"));
            form.pbCancelar->setToolTip(QStringLiteral("Abandonar sin seleccionar ningún dato"));
            form.DBGrid1->SetOptions(form.DBGrid1->Options() | TDBGridOption::dgRowSelect);
        }
    } else {
        form.pbCancelar->setToolTip(QStringLiteral("Rechazar los datos y Abandonar"));
    }
}

// The temporary table's script: the line number, then one column per definition
// (name,type,size: a negative size is 30 for texts and memos, else 0).
QString ScriptTablaLista(const QStringList &definiciones, int campos)
{
    QString script = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/GENEMLISLinea/ftInteger/0/*/") + kCRLF;
    for (int i = 0; i < campos; ++i) {
        const QString &d = definiciones.at(i);
        const TFieldType tipo = ObtenerTipoCampo(ObtenerElemento(1, d, QStringLiteral(",")));
        int tamano = EnteroODefecto(ObtenerElemento(2, d, QStringLiteral(",")), 0);
        if (tamano < 0)
            tamano = tipo == TFieldType::ftString || tipo == TFieldType::ftMemo ? 30 : 0;
        script += QStringLiteral("/C/") + QString::number(i + 2) + u'/' + ObtenerElemento(0, d, QStringLiteral(",")) + u'/'
            + ObtenerNombreTipoCampo(tipo) + u'/' + QString::number(tamano) + u'/' + kCRLF;
    }
    script += QStringLiteral("/I/1/<Primary>/GENEMLISLinea") + kCRLF;
    return script;
}

// Loads the rows of `Datos` (values joined by "|", memo line breaks as "·") with progress; a
// row that cannot be posted is left out, a value that cannot be set keeps the field's default.
void CargarFilasLista(TKRMTable *t, const QString &Datos, int campos)
{
    CursorEspera reloj;
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Carga de datos"), QStringLiteral("Cargando..."), QString());
    const QStringList filas = generuti::LeerLineas(Datos);
    for (int n = 0; n < filas.size(); ++n) {
        MostrarProgreso(QString(), QStringLiteral("Carga de datos"),
                        QStringLiteral("Cargando...") + QString::number(n + 1) + u'/' + QString::number(filas.size()),
                        QString());
        try {
            t->Append();
            for (int i = 1; i <= campos && i < t->FieldCount(); ++i) {
                TField *f = t->Fields().at(i);
                QString valor = ObtenerElemento(i - 1, filas.at(n), QStringLiteral("|"));
                if (EsMemoListas(f)) valor.replace(kMarcaMemo, kCRLF);
                try {
                    f->SetAsString(valor);
                } catch (const std::exception &) {
                    // the field keeps its default
                }
            }
            t->Post();
        } catch (const std::exception &) {
            try {
                t->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    TModuloDatos::RefrescarTabla(t, QString());
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}

// The definitions for the dialog: flags, rules and linked tables, hidden columns and display
// masks; the line number is hidden.
void AplicarDefinicionesCampos(TfGENEINIC &n, TfGENEMLIS &form, TKRMTable *t,
                               const QStringList &definiciones, int campos)
{
    t->Fields().at(0)->SetVisible(false);
    for (int i = 0; i < campos; ++i) {
        const QString &d = definiciones.at(i);
        TField *f = t->Fields().value(i + 1);
        if (!f) continue;
        const QString nombre = f->FieldName();
        if (ObtenerElemento(3, d, QStringLiteral(",")).contains(QLatin1String("ReadOnly"))) f->SetReadOnly(true);
        const QString regla = ObtenerElemento(4, d, QStringLiteral(","));
        if (!regla.isEmpty()) form.ListaReglasCalculo << nombre + u':' + regla;
        const QString tabla = ObtenerElemento(6, d, QStringLiteral(","));
        if (!tabla.isEmpty()) form.ListaTablasConexion << tabla + u'>' + nombre;
        if (EnteroODefecto(ObtenerElemento(2, d, QStringLiteral(",")), 0) == -1 || nombre == QLatin1String("EstiloLinea"))
            f->SetVisible(false);
        n.ReasignaPlantillaComponente(f);
    }
}

// The widths of the visible columns: the definition's size, else the field's width in "Z"s.
void AjustarAnchosColumnas(TfGENEMLIS &form, TKRMTable *t, const QStringList &definiciones, int campos)
{
    const QFontMetrics medidas(form.DBGrid1->font());
    for (int i = 0; i < campos; ++i) {
        TField *f = t->Fields().value(i + 1);
        TColumn *c = f && f->Visible() ? form.DBGrid1->Columns().ColumnOfField(f->FieldName()) : nullptr;
        if (!c) continue;
        const int ancho = EnteroODefecto(ObtenerElemento(2, definiciones.at(i), QStringLiteral(",")), 0);
        c->SetWidth(ancho > 0 ? ancho : medidas.horizontalAdvance(QString(CalcularAnchoCampo(f), u'Z')));
    }
}

// The totalling fields and the "Opciones" parameter: grid sizing, multiple selection, the
// on-screen keypad and insertion.
void AplicarOpcionesLista(TfGENEINIC &n, TfGENEMLIS &form, const QString &Parametros)
{
    form.CamposTotalizadores = ObtenerValorParametro(QStringLiteral("CamposTotalizadores"), Parametros);
    const QString opciones = ObtenerValorParametro(QStringLiteral("Opciones"), Parametros);
    if (opciones.contains(QLatin1String("NoRedimensionarGrid"))) form.OpcionNoRedimensionarDBGrid = true;
    if (opciones.contains(QLatin1String("Multiseleccion")))
        form.DBGrid1->SetOptions(form.DBGrid1->Options() | TDBGridOption::dgMultiSelect);
    if (opciones.contains(QLatin1String("ActivarKeyPadEnPantalla"))) {
        try {
            n.ActivarKeyPad(&form, QString());
        } catch (const std::exception &) {
            // without the keypad the list is edited with the keyboard
        }
    }
    if (opciones.contains(QLatin1String("NoPermitirInsercion"))) form.PermitirInsercion = false;
}

// The rows the accepted dialog gives: the selected rows, the current row of a consultation, or
// every row; an edit in progress is posted first.
QString FilasAceptadas(TfGENEMLIS &form, TKRMTable *t, const ModoLista &modo, int campos)
{
    QString resultado;
    try {
        if (EnEdicion(t)) t->Post();
    } catch (const std::exception &) {
        t->Cancel();
    }
    if (modo.consulta && form.DBGrid1->MultiSelect()) {
        TBookmarkList &seleccion = form.DBGrid1->SelectedRows();
        for (int i = 0; i < seleccion.Count(); ++i) {
            // the selection holds the platform's bookmarks of the loaded rows (the whole table)
            t->TDataSet::GotoBookmark(seleccion.Items(i));
            resultado += TextoFila(t, campos) + kCRLF;
        }
    } else if (modo.consulta && !modo.eliminar) {
        if (!t->IsEmpty()) resultado = TextoFila(t, campos) + kCRLF;
    } else {
        for (t->First(); !t->Eof(); t->Next()) resultado += TextoFila(t, campos) + kCRLF;
    }
    return resultado;
}

// An edition given up: the list is left blank if the user says so, else as it came.
QString ListaAbandonada(const QString &Datos)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea dejar en blanco la lista de datos?"), QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI") ? QString() : Datos;
}

QString MantenimientoLista(TfGENEINIC &Nucleo, const QString &Parametros, const QString &Datos)
{
    const ModoLista modo = LeerModoLista(Parametros);
    QString resultado = modo.consulta && !modo.eliminar ? QString() : Datos;

    bool numeroValido = false;
    const int numeroCampos = ObtenerValorParametro(QStringLiteral("NumeroCampos"), Parametros).trimmed().toInt(&numeroValido);
    if (!numeroValido || numeroCampos < 0) return resultado;

    LeerFormatoVentanaLista(Parametros);
    DialogoLista form;
    PrepararDialogoLista(*form, modo, Parametros);

    const QStringList definiciones =
        ObtenerValorParametro(QStringLiteral("DefinicionCampos"), Parametros).split(u';', Qt::SkipEmptyParts);
    const int campos = qMin(numeroCampos, int(definiciones.size()));
    if (!Nucleo.CreacionTablaOK(form->Temporal, ScriptTablaLista(definiciones, campos))) return QuitarCRLFFinal(resultado);
    TKRMTable *t = form->Temporal;

    CargarFilasLista(t, Datos, campos);
    AplicarDefinicionesCampos(Nucleo, *form, t, definiciones, campos);
    AjustarAnchosColumnas(*form, t, definiciones, campos);
    AplicarOpcionesLista(Nucleo, *form, Parametros);

    if (form->ShowModal() == TModalResult::mrOk)
        resultado = FilasAceptadas(*form, t, modo, campos);
    else if (!modo.consulta)
        resultado = ListaAbandonada(Datos);
    return resultado.isEmpty() ? resultado : QuitarCRLFFinal(resultado);
}

QString SeleccionDesdeHasta(TfGENEINIC &Nucleo, const QString &Parametros, const QString &Datos)
{
    const QStringList definiciones =
        ObtenerValorParametro(QStringLiteral("DefinicionCampos"), Parametros).split(u';', Qt::SkipEmptyParts);
    QStringList lineas = generuti::LeerLineas(Datos);
    if (lineas.size() < definiciones.size())
        while (lineas.size() < definiciones.size() + 1) lineas << QString();

    FormatoVentanaLista = TFormatoVentanaLista{};
    DialogoLista form;
    form->TipoInterfaz = QStringLiteral("SeleccionDesdeHasta");
    form->SetCaption(ObtenerValorParametro(QStringLiteral("Titulo"), Parametros));
    const QString script = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/GENEMLISLinea/ftInteger/0/*/") + kCRLF
        + QStringLiteral("/C/2/Campo/ftString/100/") + kCRLF + QStringLiteral("/C/3/ValorDesde/ftString/100/") + kCRLF
        + QStringLiteral("/C/4/ValorHasta/ftString/100/") + kCRLF + QStringLiteral("/I/1/<Primary>/GENEMLISLinea") + kCRLF;
    const QString cancelado = QStringLiteral("Cancelar") + kCRLF + generuti::EscribirLineas(lineas);
    if (!Nucleo.CreacionTablaOK(form->Temporal, script)) return cancelado;
    TKRMTable *t = form->Temporal;

    for (int i = 0; i < definiciones.size(); ++i) {
        const QString &d = definiciones.at(i);
        const QString &linea = lineas.at(i);
        try {
            t->Append();
            t->FieldByName(QStringLiteral("Campo"))->SetAsString(AbreviarNombre(ObtenerElemento(0, d, QStringLiteral(",")), 1));
            t->FieldByName(QStringLiteral("ValorDesde"))->SetAsString(ObtenerElemento(0, linea, QStringLiteral("|")));
            t->FieldByName(QStringLiteral("ValorHasta"))->SetAsString(ObtenerElemento(1, linea, QStringLiteral("|")));
            t->Post();
        } catch (const std::exception &) {
            try {
                t->Cancel();
            } catch (const std::exception &) {
            }
        }
        form->ListaCampos << d;
        form->ListaValoresLimite << ObtenerElementoDesdeFinal(1, linea, QStringLiteral("|")) + u'|'
                + ObtenerElementoDesdeFinal(0, linea, QStringLiteral("|"));
        const QString conexion = ObtenerElemento(4, d, QStringLiteral(","));
        if (!conexion.isEmpty())
            form->ListaTablasConexion << (conexion.contains(u'>') ? conexion
                                                                  : conexion + u'>' + ObtenerElemento(0, d, QStringLiteral(",")));
    }
    TModuloDatos::RefrescarTabla(t, QString());
    t->FieldByName(QStringLiteral("Campo"))->SetReadOnly(true);
    t->Fields().at(0)->SetVisible(false);
    form->PermitirInsercion = false;

    if (form->ShowModal() != TModalResult::mrOk) return cancelado;
    try {
        if (EnEdicion(t)) t->Post();
    } catch (const std::exception &) {
        t->Cancel();
    }
    QString resultado;
    for (t->First(); !t->Eof(); t->Next()) {
        const int n = t->FieldByName(QStringLiteral("GENEMLISLinea"))->AsInteger() - 1;
        const QString limites = n >= 0 && n < form->ListaValoresLimite.size() ? form->ListaValoresLimite.at(n) : QStringLiteral("|");
        resultado += t->FieldByName(QStringLiteral("ValorDesde"))->AsString() + u'|'
            + t->FieldByName(QStringLiteral("ValorHasta"))->AsString() + u'|' + limites + kCRLF;
    }
    return resultado;
}

} // namespace

void InstalarListasGenerales(TDialogosNucleo &Dialogos)
{
    Dialogos.mantenimientoLista = MantenimientoLista;
    Dialogos.seleccionDesdeHasta = SeleccionDesdeHasta;
}
