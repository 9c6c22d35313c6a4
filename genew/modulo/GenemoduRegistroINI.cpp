// Records edited in dialogs: blocks of name=value lines in the INI record editor (TfGENERINI),
// the instructions of a record as such a block, and one row of any table entered in the field
// viewer (TfGENEVLIS) without a table object of the caller's.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

#include <memory>
#include "platform/rtl/Crlf.h"

using namespace genemodu;

namespace {

// Prefix of an option whose comma list is offered with the current values marked. It contains
// "ELLIPSIS", so the plain "ELLIPSIS" test in EditarRegistroINI is also true for it.
const QString kEllipsisValores = QStringLiteral("ELLIPSIS_VALORES:");

struct Linea
{
    QString nombre;
    QString valor;
};

// Name=value lines; a line without "=" is a name without value.
QList<Linea> LineasNombreValor(const QString &texto)
{
    QList<Linea> lineas;
    for (const QString &l : generuti::LeerLineas(texto)) {
        if (l.isEmpty()) continue;
        // The cut is at the first "=", so the value may hold more of them: "Filtro=A=1" gives the
        // name "Filtro" and the value "A=1".
        const qsizetype igual = l.indexOf(u'=');
        lineas << (igual < 0 ? Linea{l, QString()} : Linea{l.left(igual), l.mid(igual + 1)});
    }
    return lineas;
}

// The first line of that name, or none.
const Linea *Buscar(const QList<Linea> &lineas, const QString &nombre)
{
    // Names match in any letter case. The pointer looks into the caller's list, so it holds only
    // while that list lives and is not changed.
    for (const Linea &l : lineas)
        if (l.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// The reverse of LineasNombreValor, with one difference: a name read without "=" is written back
// with it, so "Nota" returns as "Nota=". There is no line break after the last line.
QString Unir(const QList<Linea> &lineas)
{
    QStringList t;
    for (const Linea &l : lineas) t << l.nombre + u'=' + l.valor;
    return t.join(kCRLF);
}

int Escalado(int valor)
{
    // The scaling hook is optional; without it the measure stays as given.
    const auto &escala = HooksGenemodu().scaleValue;
    return escala ? escala(valor) : valor;
}

// "ELLIPSIS_VALORES:" and the listed values, those the current value holds marked with "*".
QString MarcarValoresActuales(const QString &opcion, QString actual)
{
    // With the option "ELLIPSIS_VALORES:A,B,C" and the current value "A,C" the result is
    // "ELLIPSIS_VALORES:A*,B,C*". Values are compared exactly, letter case and spaces included,
    // and whatever the option holds before the prefix is dropped.
    actual.remove(kEllipsisValores);
    const QStringList elegidos = actual.split(u',');
    QStringList valores = opcion.mid(opcion.indexOf(kEllipsisValores) + kEllipsisValores.size()).split(u',');
    for (QString &v : valores)
        if (!v.isEmpty() && elegidos.contains(v)) v += u'*';
    return kEllipsisValores + valores.join(u',');
}

// Both conditions count: a date-time field without "Hora" in its name, or a text field with it, is
// handled as plain text by the helpers below and by the viewer rows.
bool EsCampoHoraINI(const TField *f)
{
    return f->DataType() == TFieldType::ftDateTime && f->FieldName().contains(QLatin1String("Hora"), Qt::CaseInsensitive);
}

// A key item as the typed value its field holds: a time for "Hora" fields, the text otherwise
// (the table compares it under the field's type).
Variant ValorClaveINI(const TField *f, const QString &item)
{
    if (EsCampoHoraINI(f)) {
        TDateTime hora = 0;
        // An unreadable time must not reach Locate as some other key; MantenerRegistroSinTabla
        // catches the exception and returns false.
        if (!TryStrToTime(item, hora)) throw std::invalid_argument("hora");
        return Variant::fromDateTime(hora);
    }
    return Variant(item);
}

// The counterpart of ValorClaveINI: an hour field shows only its time, in the form the viewer's
// answer is later parsed from.
QString TextoCampo(const TField *f)
{
    return EsCampoHoraINI(f) ? TimeToStr(f->AsDateTime()) : f->AsString();
}

} // namespace

// The default block decides which rows exist and in what order; the current record only supplies
// values. Defaults "A=1", "B=2" with a record "b=5", "C=9" show A=1 and B=5, and C is neither
// shown nor returned. A line present in the record wins even when its value is empty.
QString TModuloDatos::EditarRegistroINI(const QString &LineasRegistroINIPorDefecto, const QString &LineasRegistroINI,
                                        const QString &Titulo, const QString &TituloColumnas,
                                        const QString &OpcionesLineas, const QString &Parametros)
{
    const QList<Linea> actuales = LineasNombreValor(LineasRegistroINI);
    QList<Linea> filas = LineasNombreValor(LineasRegistroINIPorDefecto);
    for (Linea &f : filas)
        if (const Linea *a = Buscar(actuales, f.nombre)) f.valor = a->valor;

    const auto &crear = DialogosModulo().crearEditorRegistroINI;
    if (!crear) throw ENoDisponible(QStringLiteral("TfGENERINI"));
    std::unique_ptr<TEditorRegistroINIModulo> editor = crear(ObtenerValorParametro(QStringLiteral("Formato"), Parametros));
    // A reference to the editor's own list, so the marks written into an option further down reach
    // the editor as well.
    QStringList &opciones = editor->OpcionesLineas();
    opciones = generuti::LeerLineas(OpcionesLineas);
    opciones.removeAll(QString());

    TStringGrid *grid = editor->StringGrid();
    grid->SetColCount(2);
    // The headings are labels outside the cells, so grid row i is filas[i] and the same index
    // serves SetEllipsis and SetListaValores.
    grid->SetRowCount(int(filas.size()));
    grid->setHorizontalHeaderLabels({ObtenerElemento(0, TituloColumnas, QStringLiteral(";")),
                                     ObtenerElemento(1, TituloColumnas, QStringLiteral(";"))});
    QString nombreMasAncho;
    for (int i = 0; i < filas.size(); ++i) {
        const Linea &f = filas[i];
        grid->SetCells(0, i, f.nombre);
        grid->SetCells(1, i, f.valor);
        if (f.nombre.size() > nombreMasAncho.size()) nombreMasAncho = f.nombre;
        for (QString &o : opciones) {
            const qsizetype igual = o.indexOf(u'=');
            // Options are tied to rows by name, not by position. One without "=" is ignored, and
            // the break below makes the first option of a name the one that counts.
            if (igual < 0 || o.left(igual).compare(f.nombre, Qt::CaseInsensitive) != 0) continue;
            QString opcion = o.mid(igual + 1);
            if (opcion.contains(kEllipsisValores)) {
                // The marks come from the record itself, not from f.valor: when the record lacks
                // the line, its default is displayed but no listed value is marked.
                const Linea *a = Buscar(actuales, f.nombre);
                opcion = MarcarValoresActuales(opcion, a ? a->valor : QString());
                o = o.left(igual + 1) + opcion;
            }
            // Either ellipsis form gives the row a button; any other text is a pick list, so
            // "Estado=Alta,Baja" offers Alta and Baja.
            if (opcion.contains(QLatin1String("ELLIPSIS")))
                editor->SetEllipsis(i);
            else
                editor->SetListaValores(i, opcion.split(u','));
            break;
        }
    }
    // The longest name, by number of characters, plus two spaces and a scaled margin of 10 sets
    // the width of the name column.
    editor->SetAnchoNombre(editor->AnchoNombre(nombreMasAncho + QStringLiteral("  ")) + Escalado(10));
    editor->SetCaption(Titulo.isEmpty() ? QStringLiteral("Editor de Registro INI") : Titulo);
    editor->SetDescripcion(ObtenerValorParametro(QStringLiteral("Descripcion"), Parametros));

    if (editor->ShowModal() == TModalResult::mrOk) {
        QList<Linea> editadas;
        for (int i = 0; i < grid->RowCount(); ++i) editadas << Linea{grid->Cells(0, i), grid->Cells(1, i)};
        return Unir(editadas);
    }
    // A cancel is reported as "Cancelada" only if the caller asked for it in Parametros. Otherwise
    // the merged rows come back, which looks the same as accepting without changes and may include
    // defaults the record did not have.
    if (ObtenerValorParametro(QStringLiteral("Accion"), Parametros) == QLatin1String("CancelacionEfectiva"))
        return QStringLiteral("Cancelada");
    return Unir(filas);
}

QString TModuloDatos::MantenerRegistroInstrucciones(const QString &LineasInstrucciones, const QString &ValoresPorDefecto)
{
    // Without defaults the record is its own template, so each of its lines gets a row; with
    // defaults only their names are shown. No "Accion" is passed, so a cancel returns the block
    // and not "Cancelada".
    return EditarRegistroINI(ValoresPorDefecto.isEmpty() ? LineasInstrucciones : ValoresPorDefecto, LineasInstrucciones,
                             QStringLiteral("Mantenimiento de Instrucciones"), QStringLiteral("Instrucción;Valor"), QString(),
                             QString());
}

// Works in three stages: open the table (and find the record when editing), ask for the values in
// the viewer, then write them. True means the record was posted; a cancel and each handled failure
// give false.
bool TModuloDatos::MantenerRegistroSinTabla(const QString &NombreTabla, const QString &Clave,
                                            const QString &CamposASolicitar, const QString &ValoresPorDefecto,
                                            const QString &Modo, const QString &NombreBaseDatos)
{
    const QString modo = Modo.isEmpty() ? QStringLiteral("Insertar") : Modo;
    // Only the exact text "Editar" edits; any other mode adds a record.
    const bool editar = modo == QLatin1String("Editar");
    const QString nombreReal = NombreTablaReal(NombreTabla);

    auto tabla = std::make_unique<TKRMTable>(this);
    tabla->SetDatabaseName(DatabaseQuery(NombreBaseDatos));
    tabla->SetTableName(nombreReal);
    tabla->Loaded();

    QStringList claves = Clave.isEmpty() ? QStringList() : Clave.split(u';');
    // A closing ";" adds no key: "A;7;" has two items, the same as "A;7".
    if (!claves.isEmpty() && claves.last().isEmpty()) claves.removeLast();
    QString defectos = ValoresPorDefecto;
    QStringList campos;
    for (const QString &c : CamposASolicitar.split(u';')) {
        // The list ends at its first empty item, which also absorbs a closing ";".
        if (c.isEmpty()) break;
        campos << c;
    }
    try {
        if (!AbrirEIniciarTablaOK(tabla.get())) return false;
        const QList<TField *> &todos = tabla->Fields();
        if (editar) {
            const int k = tabla->IndexFieldCount();
            if (k < 1 || k > 5 || k > todos.size()) return false;
            QStringList nombres;
            QList<Variant> valores;
            for (int i = 0; i < k; ++i) {
                nombres << todos[i]->FieldName();
                valores << ValorClaveINI(todos[i], ObtenerElemento(i, Clave, QStringLiteral(";")));
            }
            // Locate takes a plain value for one field, but names joined by ";" and an array of
            // values for several.
            const bool hallado = k == 1 ? tabla->Locate(nombres.first(), valores.first())
                                        : tabla->Locate(nombres.join(u';'), Variant::fromArray(valores));
            if (!hallado) return false;
            if (defectos.isEmpty())
                for (const QString &c : campos) {
                    // A field may come as "connection>field"; the text after ">" is the field
                    // name, and without ">" indexOf gives -1, so mid(0) keeps it whole. An unknown
                    // field still adds an empty item, because defaults are matched to fields by
                    // position.
                    const TField *f = tabla->FindField(c.mid(c.indexOf(u'>') + 1));
                    defectos += (f ? TextoCampo(f) : QString()) + u';';
                }
        }
        if (claves.size() > todos.size()) return false;
    } catch (const std::exception &) {
        return false;
    }

    const auto &crear = DialogosModulo().crearVisorCampos;
    if (!crear) throw ENoDisponible(QStringLiteral("TfGENEVLIS"));
    std::unique_ptr<TVisorCamposModulo> visor = crear(QStringLiteral("VisorAgregarDatos"));
    // One entry for each requested field, empty when it has no connection, so the entries keep the
    // order of the fields; key rows add none.
    for (const QString &c : campos) visor->ListaTablasConexion() << (c.contains(u'>') ? c : QString());

    TStringGrid *grid = visor->StringGrid();
    const int filas = int(claves.size() + campos.size());
    if (filas == 0) return false;
    grid->SetColCount(2);
    // Here row 0 holds the headings: two keys and three fields make six rows, with data in rows 1
    // to 5.
    grid->SetRowCount(filas + 1);
    grid->SetCells(0, 0, QStringLiteral("Campo"));
    grid->SetCells(1, 0, QStringLiteral("Valor"));
    const QList<TField *> &todos = tabla->Fields();
    int fila = 1;
    for (int i = 0; i < claves.size(); ++i, ++fila) {
        // Key rows are locked: the viewer does not let the user enter a "(*)" row.
        grid->SetCells(0, fila, todos[i]->FieldName() + QStringLiteral(" (*)"));
        QString item = claves[i];
        TDateTime hora = 0;
        // A readable time is rewritten in the form TimeToStr gives; an unreadable one is shown as
        // it came.
        if (EsCampoHoraINI(todos[i]) && TryStrToTime(item, hora)) item = TimeToStr(hora);
        grid->SetCells(1, fila, item);
    }
    for (int i = 0; i < campos.size(); ++i, ++fila) {
        const QString &c = campos[i];
        grid->SetCells(0, fila, c.mid(c.indexOf(u'>') + 1));
        grid->SetCells(1, fila, ObtenerElemento(i, defectos, QStringLiteral(";")));
    }
    visor->SetCaption((editar ? QStringLiteral("Editar Registro en la Tabla ") : QStringLiteral("Crear Registro en la Tabla "))
                      + nombreReal);
    // The table is still only browsing at this point, so a cancel has nothing to undo.
    if (visor->ShowModal() != TModalResult::mrOk) return false;

    try {
        if (editar)
            tabla->Edit();
        else
            tabla->Append();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!"));
        return false;
    }
    for (int i = 1; i < grid->RowCount(); ++i) {
        // Key rows carry " (*)" after the name; it is removed so that FindField gets the bare
        // field name.
        const QString campo = grid->Cells(0, i).remove(QStringLiteral("(*)")).trimmed();
        const QString valor = grid->Cells(1, i);
        try {
            TField *f = tabla->FindField(campo);
            if (!f) throw std::invalid_argument("campo");
            if (EsCampoHoraINI(f)) {
                TDateTime hora = 0;
                if (!TryStrToTime(valor, hora)) throw std::invalid_argument("hora");
                f->SetAsDateTime(hora);
            } else {
                f->SetAsString(valor);
            }
        } catch (const std::exception &) {
            // A rejected value is reported and the loop goes on: the record is still posted with
            // the values that were accepted.
            MensajeSegunSilencio(QStringLiteral("¡El valor ") + campo + QStringLiteral(" = ") + valor
                                 + QStringLiteral(" es incorrecto!"));
        }
    }
    try {
        tabla->Post();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!"));
        try {
            // After a failed post the pending record is discarded. A second failure here is
            // swallowed, since the user has already been told and the result is false either way.
            tabla->Cancel();
        } catch (const std::exception &) {
        }
        return false;
    }
    return true;
}
