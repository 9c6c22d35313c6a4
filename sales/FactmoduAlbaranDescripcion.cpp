// TMDFacturacion: delivery notes written from text descriptions (the header as name=value
// lines, each line as "|"-separated name=value pairs) with the stock exit of every line, and
// the descriptions built for a customer, a series and a list of articles.
//
// The descriptions come from outside: every name must be a column of the table's definition,
// numbers and dates are checked and written in the SQL formats, every other value reaches
// SQL only as a quoted literal. The note, its lines and their movements are one unit of work.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"
#include "sales/Pedimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

const QString kErrorCabeceraDescripcion = QStringLiteral("Se ha producido un error insertando el registro de Albarán. Mensaje: ");
// This prefix also heads failures that are not an insert: a refused UPDATE of NumeroMovimiento, a
// refused change of order states and an unexpected std::exception during the writing.
const QString kErrorLineaDescripcion = QStringLiteral("Se ha producido un error insertando el registro de Línea de Albarán. Mensaje: ");

// A failure that refuses the note; its text is the whole message for the user.
class EAlbaranDescripcion : public std::runtime_error
{
public:
    // The text travels as UTF-8 inside the std::string and is read back with
    // QString::fromStdString, so accents and "¡" survive the trip to the user.
    explicit EAlbaranDescripcion(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()) {}
};

// A null MDAlmacen becomes ENoDisponible, which GenerarAlbaran handles apart from the other
// exceptions: it undoes its work and lets this one go on to the caller instead of turning it into
// a message.
TMDAlmacen &AlmacenDescripcion()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// A column of the definition: its spelling and its field type.
struct TColumnaDescripcion
{
    // This spelling, not the one in the description, is what goes into the SQL, so outside text
    // never becomes a column name.
    QString Nombre;
    // The type chooses how LiteralDescripcion checks and writes the value; one that none of the
    // EsTipo functions knows, or an empty one, gives a quoted literal.
    QString Tipo;
};

// The columns of a table in the database definition, by upper-case name.
QHash<QString, TColumnaDescripcion> ColumnasDescripcion(const QString &Tabla)
{
    QHash<QString, TColumnaDescripcion> columnas;
    // The list has one column per line with its type after a slash: "Fecha/ftDateTime" is stored
    // under "FECHA" as {"Fecha", "ftDateTime"}. Upper-case keys make the lookup in
    // ColumnaDescripcion independent of case.
    const QString lista = NucleoRequerido("TfGENEINIC.GetCamposTablaFromArchivoCfg").GetCamposTablaFromArchivoCfg(Tabla, QStringLiteral("IncluirTipo"));
    for (const QString &linea : lista.split(kCRLF, Qt::SkipEmptyParts)) {
        const QString nombre = linea.section(u'/', 0, 0);
        if (!nombre.isEmpty()) columnas.insert(nombre.toUpper(), {nombre, linea.section(u'/', 1, 1)});
    }
    return columnas;
}

bool EsTipoReal(const QString &Tipo)
{
    return Tipo == QLatin1String("ftFloat") || Tipo == QLatin1String("ftCurrency") || Tipo == QLatin1String("ftBCD");
}

bool EsTipoEntero(const QString &Tipo)
{
    return Tipo == QLatin1String("ftInteger") || Tipo == QLatin1String("ftSmallint") || Tipo == QLatin1String("ftWord")
           || Tipo == QLatin1String("ftLargeint") || Tipo == QLatin1String("ftAutoInc");
}

bool EsTipoFecha(const QString &Tipo)
{
    return Tipo == QLatin1String("ftDateTime") || Tipo == QLatin1String("ftDate") || Tipo == QLatin1String("ftTime");
}

// A number in the SQL form ("." as decimal point); empty when the text is not one.
QString NumeroSQLDescripcion(const QString &Texto, bool Entero)
{
    // Accepts "12", "12.", ".5" and "-1.5e3". A comma is refused here, so the caller has to turn a
    // decimal comma into a point first.
    static const QRegularExpression real(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d{1,3})?$"));
    // Eighteen digits are the most that fit a signed 64-bit integer whatever the digits are.
    static const QRegularExpression entero(QStringLiteral("^[-+]?\\d{1,18}$"));
    const QString t = Texto.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    // Invariant: the pattern has just fixed the SQL form.
    if (!(Entero ? entero : real).match(t).hasMatch() || !std::isfinite(t.toDouble())) return QString();
    return t.startsWith(u'+') ? t.mid(1) : t;
}

// A date of a description: the regional form, else the SQL form; 0 and false when neither.
bool FechaDescripcion(const QString &Texto, TDateTime &Fecha)
{
    const QString t = Texto.trimmed();
    // -1 serves as the mark for "not readable in the regional form", because 0 is itself a valid
    // TDateTime.
    Fecha = StrToDateTimeDef(t, -1);
    if (Fecha != -1) return true;
    // fromString needs the whole text to match, so "2024-03-05" fails the two longer formats and
    // is taken by the last one, with midnight as its time.
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) {
            Fecha = EncodeDateTime(d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), d.time().second(), 0);
            return true;
        }
    }
    // Clears the -1 left above. The header loop of GenerarAlbaran ignores the returned bool and
    // keeps the date, so it must find 0 there and not the mark.
    Fecha = 0;
    return false;
}

// The SQL text of a value for a column: numbers checked and written with ".", dates in the SQL
// date format (empty: NULL), every other value a quoted literal. Throws the reason when the
// value does not fit the column.
QString LiteralDescripcion(const TColumnaDescripcion &Columna, const QString &Valor, const QString &Error)
{
    if (EsTipoReal(Columna.Tipo) || EsTipoEntero(Columna.Tipo)) {
        const bool entero = EsTipoEntero(Columna.Tipo);
        // Only real columns have the comma changed: "12,5" becomes 12.5, while "1.234,5" becomes
        // "1.234.5" and is refused, so thousands separators are not accepted. In an integer column
        // "12,5" is refused as it stands.
        const QString numero = NumeroSQLDescripcion(entero ? Valor : QString(Valor).replace(u',', u'.'), entero);
        if (numero.isEmpty())
            throw EAlbaranDescripcion(Error + QStringLiteral("El valor ") + Entrecomillar(Valor) + QStringLiteral(" de la columna ") + Columna.Nombre
                                      + QStringLiteral(" no es un número."));
        return numero;
    }
    if (EsTipoFecha(Columna.Tipo)) {
        // A blank date is written as NULL, unlike a blank number, which NumeroSQLDescripcion turns
        // into 0.
        if (Valor.trimmed().isEmpty()) return QStringLiteral("NULL");
        TDateTime fecha = 0;
        if (!FechaDescripcion(Valor, fecha))
            throw EAlbaranDescripcion(Error + QStringLiteral("El valor ") + Entrecomillar(Valor) + QStringLiteral(" de la columna ") + Columna.Nombre
                                      + QStringLiteral(" no es una fecha."));
        return almacen::LiteralFecha(fecha);
    }
    return Entrecomillar(Valor);
}

// The columns and values of one INSERT, in the order given.
struct TInsercionDescripcion
{
    QString Error; // the message a refused value begins with
    QStringList Columnas;
    QStringList Valores;

    // The name is added before the value is checked, so a throw leaves Columnas one longer than
    // Valores. That does no harm because the throw abandons the whole note and the insertion with
    // it.
    void Agregar(const TColumnaDescripcion &Columna, const QString &Valor)
    {
        Columnas << Columna.Nombre;
        Valores << LiteralDescripcion(Columna, Valor, Error);
    }
    // "INSERT INTO " + table + " (" + key + "," + columns + ")   VALUES ('" + placeholder + "', " + values + ")".
    QString Sentencia(const QString &Tabla, const QString &Clave, const QString &Variable) const
    {
        QString s = QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (") + Clave;
        if (!Columnas.isEmpty()) s += u',' + Columnas.join(u',');
        s += QStringLiteral(") ") + QStringLiteral("  VALUES (") + Entrecomillar(Variable);
        if (!Valores.isEmpty()) s += QStringLiteral(", ") + Valores.join(QStringLiteral(", "));
        return s + u')';
    }
};

// A name=value item of a description; false for a blank item. An item without "=" refuses the
// note: its text would be lost.
bool ParDescripcion(const QString &Item, QString &Nombre, QString &Valor, const QString &Error)
{
    // Nombre and Valor are left untouched here, so callers must look at the result before using
    // them.
    if (Item.trimmed().isEmpty()) return false;
    // The first "=" splits the item, so a value may hold more of them: "Nombre=a=b" gives "Nombre"
    // and "a=b".
    const qsizetype igual = Item.indexOf(u'=');
    if (igual < 0) throw EAlbaranDescripcion(Error + QStringLiteral("El texto ") + Entrecomillar(Item) + QStringLiteral(" no es de la forma nombre=valor."));
    Nombre = Item.left(igual).trimmed();
    // The value keeps its spaces, unlike the name. An item such as "=x" returns true with an empty
    // name, which both callers skip.
    Valor = Item.mid(igual + 1);
    return true;
}

// Returns a reference into the hash, so the hash must outlive it and must not change while it is
// in use. An unknown name throws and refuses the whole note; nothing is skipped in silence.
const TColumnaDescripcion &ColumnaDescripcion(const QHash<QString, TColumnaDescripcion> &Columnas, const QString &Nombre,
                                              const QString &Tabla, const QString &Error)
{
    const auto it = Columnas.constFind(Nombre.toUpper());
    if (it == Columnas.constEnd())
        throw EAlbaranDescripcion(Error + QStringLiteral("La columna ") + Entrecomillar(Nombre) + QStringLiteral(" no existe en la tabla ") + Tabla
                                  + u'.');
    return *it;
}

// A whole number of a description; throws the reason when it is not one.
int EnteroDescripcion(const QString &Valor, const QString &Nombre, const QString &Error)
{
    bool esNumero = false;
    const int n = Valor.trimmed().toInt(&esNumero);
    if (!esNumero)
        throw EAlbaranDescripcion(Error + QStringLiteral("El valor ") + Entrecomillar(Valor) + QStringLiteral(" de ") + Nombre
                                  + QStringLiteral(" no es un número entero."));
    return n;
}

// One line ready to be written.
struct TLineaDescripcion
{
    TInsercionDescripcion Insercion;
    // Tells a line that gave its number, even 0, from one that did not; Linea has no meaning as a
    // given number while this is false.
    bool ConLinea = false;
    int Linea = 0;
    QString Articulo, Almacen, Lote, Version, Ubicacion;
    double Cantidad = 0, Cantidad2 = 0;
    // The customer-order line the line serves; 0 when none.
    int Pedido = 0, LineaPedido = 0;
};

// A number column's value as the statement writes it.
double RealDescripcion(const QString &Texto)
{
    // Invariant: a description writes its numbers with "," or "." as decimal mark and no
    // thousands separators, the SQL form once the comma is the point (as NumeroSQLDescripcion).
    return QString(Texto).replace(u',', u'.').trimmed().toDouble();
}

// Items of the descriptions the program builds: no line break or "|" in a value.
QString ValorLimpioDescripcion(const QString &Texto)
{
    QString t = Texto;
    // The pair must go first: "a\r\nb|c" becomes "a·b c", and GenerarAlbaran turns the "·" back
    // into a line break in Observaciones and DescripcionAmpliada. Replacing the single characters
    // first would leave two spaces and lose the break.
    t.replace(kCRLF, QStringLiteral("·"));
    t.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'|', u' ');
    return t;
}

// A column the query does not have and a NULL both read as empty text, so callers cannot tell the
// two from a blank value.
QString TextoQueryDescripcion(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

double RealQueryDescripcion(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

} // namespace

// A non-blank DatosCabecera writes a new note; a blank one adds the lines to the existing note
// named by NumeroAlbaran in the first line. Both texts are parsed and checked first, then header,
// lines, movements and order states are written in one transaction. Returns the note's number, or
// 0 when it was refused or could not be written.
int TMDFacturacion::GenerarAlbaran(const QString &DatosCabecera, const QString &DatosLineas, const QString &Opciones)
{
    // Found anywhere in Opciones. It silences the messages given through avisar, not the failure:
    // the return value is 0 either way.
    const bool silenciosa = Opciones.contains(QLatin1String("Silenciosa"));
    const auto avisar = [silenciosa](const QString &Texto) {
        if (!silenciosa) MensajeSegunSilencio(Texto);
    };
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.IniciarTransaccion");
    // On a new company the tables do not exist until something opens them; a table made
    // inside the unit of work would be undone with it.
    CrearTablasQueFaltan({"ALBARAN", "LALBARAN", "MOVIMTO"});

    int numero = 0;
    int cliente = 0;
    TDateTime fecha = 0, hora = 0;
    // Added to the line numbers given in the descriptions; it stays 0 for a new note and for
    // additions whose first number is free.
    int desplazamiento = 0;
    const bool nueva = !DatosCabecera.trimmed().isEmpty();
    TInsercionDescripcion cabecera{kErrorCabeceraDescripcion, {}, {}};
    QList<TLineaDescripcion> lineas;

    // Everything is read and checked before anything is written.
    try {
        if (nueva) {
            const auto columnas = ColumnasDescripcion(QStringLiteral("ALBARAN"));
            QString inicial;
            // Splitting on "\n" and dropping "\r" takes both kinds of line ending.
            for (const QString &linea : DatosCabecera.split(u'\n')) {
                QString nombre, valor;
                if (!ParDescripcion(QString(linea).remove(u'\r'), nombre, valor, kErrorCabeceraDescripcion) || nombre.isEmpty()) continue;
                // The number is kept apart because Sentencia writes the key itself; as an ordinary
                // column it would be named twice in the INSERT.
                if (nombre.compare(QLatin1String("NumeroAlbaran"), Qt::CaseInsensitive) == 0) {
                    inicial = valor;
                    continue;
                }
                if (nombre.compare(QLatin1String("rowguid"), Qt::CaseInsensitive) == 0) continue;
                const TColumnaDescripcion &columna = ColumnaDescripcion(columnas, nombre, QStringLiteral("ALBARAN"), kErrorCabeceraDescripcion);
                // This has to come before Agregar, which builds the literal from the value as it
                // is at that moment.
                if (columna.Nombre.compare(QLatin1String("Observaciones"), Qt::CaseInsensitive) == 0) valor.replace(QStringLiteral("·"), kCRLF);
                // Fecha and Hora are kept for the stock movements as well as written to the
                // header. The result is ignored here because Agregar, below, refuses an unreadable
                // text when the column has a date type.
                if (columna.Nombre.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) == 0) FechaDescripcion(valor, fecha);
                if (columna.Nombre.compare(QLatin1String("Hora"), Qt::CaseInsensitive) == 0) FechaDescripcion(valor, hora);
                if (columna.Nombre.compare(QLatin1String("CodigoCliente"), Qt::CaseInsensitive) == 0)
                    cliente = valor.trimmed().isEmpty() ? 0 : EnteroDescripcion(valor, columna.Nombre, kErrorCabeceraDescripcion);
                cabecera.Agregar(columna, valor);
            }
            // This is the number the insert starts from, not necessarily the final one: the number
            // that counts is the one DoInsertarRegistro answers with.
            numero = inicial.trimmed().isEmpty() ? NuevoNumeroAlbaran(0) : EnteroDescripcion(inicial, QStringLiteral("NumeroAlbaran"), kErrorCabeceraDescripcion);
            // Without a series 0 under numbering by series there is no number to start from.
            if (numero == -1)
                throw EAlbaranDescripcion(kErrorCabeceraDescripcion + QStringLiteral("No hay un número de albarán disponible para la serie 0."));
        }

        const auto columnas = ColumnasDescripcion(QStringLiteral("LALBARAN"));
        // Refers to the first line that is not blank, since blank lines are skipped before the
        // flag is touched.
        bool primera = true;
        for (const QString &texto : DatosLineas.split(u'\n')) {
            const QString descripcion = QString(texto).remove(u'\r');
            if (descripcion.trimmed().isEmpty()) continue;
            TLineaDescripcion l;
            l.Insercion.Error = kErrorLineaDescripcion;
            // A "|" at the end of the line gives one blank item, which ParDescripcion passes over;
            // the lines built by the other GenerarAlbaran end that way.
            for (const QString &item : descripcion.split(u'|')) {
                QString nombre, valor;
                if (!ParDescripcion(item, nombre, valor, kErrorLineaDescripcion) || nombre.isEmpty()) continue;
                if (nombre.compare(QLatin1String("Linea"), Qt::CaseInsensitive) == 0) {
                    l.ConLinea = true;
                    l.Linea = EnteroDescripcion(valor, QStringLiteral("Linea"), kErrorLineaDescripcion);
                    continue;
                }
                if (nombre.compare(QLatin1String("NumeroAlbaran"), Qt::CaseInsensitive) == 0) {
                    // In the first line of an addition it names the note.
                    if (!nueva && primera) {
                        // Later lines cannot choose another note: their NumeroAlbaran is skipped,
                        // as it is in the lines of a new note, so all lines go to a single one.
                        bool esNumero = false;
                        numero = valor.trimmed().toInt(&esNumero);
                        if (!esNumero || numero <= 0)
                            throw EAlbaranDescripcion(QStringLiteral("¡ El albarán ") + valor.trimmed() + QStringLiteral(" no existe !"));
                    }
                    continue;
                }
                // The customer is taken from the header or from the stored note and appended when
                // the line is written, so a different one in the line has no effect and the column
                // is not named twice.
                if (nombre.compare(QLatin1String("CodigoCliente"), Qt::CaseInsensitive) == 0) continue;
                const TColumnaDescripcion &columna = ColumnaDescripcion(columnas, nombre, QStringLiteral("LALBARAN"), kErrorLineaDescripcion);
                const QString n = columna.Nombre;
                if (n.compare(QLatin1String("DescripcionAmpliada"), Qt::CaseInsensitive) == 0) valor.replace(QStringLiteral("·"), kCRLF);
                // Runs before the copies below, so a quantity that is not a number has already
                // thrown when RealDescripcion reads it.
                l.Insercion.Agregar(columna, valor);
                if (n.compare(QLatin1String("CodigoArticulo"), Qt::CaseInsensitive) == 0) l.Articulo = valor;
                else if (n.compare(QLatin1String("CodigoAlmacenSalida"), Qt::CaseInsensitive) == 0) l.Almacen = valor;
                else if (n.compare(QLatin1String("NumeroLote"), Qt::CaseInsensitive) == 0) l.Lote = valor;
                else if (n.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0) l.Version = valor;
                else if (n.compare(QLatin1String("Ubicacion"), Qt::CaseInsensitive) == 0) l.Ubicacion = valor;
                else if (n.compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) == 0) l.Cantidad = RealDescripcion(valor);
                else if (n.compare(QLatin1String("Cantidad2"), Qt::CaseInsensitive) == 0) l.Cantidad2 = RealDescripcion(valor);
                else if (n.compare(QLatin1String("NumeroRegistro"), Qt::CaseInsensitive) == 0)
                    l.Pedido = valor.trimmed().isEmpty() ? 0 : EnteroDescripcion(valor, n, kErrorLineaDescripcion);
                else if (n.compare(QLatin1String("LineaRegistro"), Qt::CaseInsensitive) == 0)
                    l.LineaPedido = valor.trimmed().isEmpty() ? 0 : EnteroDescripcion(valor, n, kErrorLineaDescripcion);
            }
            // Reached when the first line of an addition had no NumeroAlbaran item at all; a bad
            // or non-positive one has already thrown above.
            if (!nueva && primera && numero == 0) throw EAlbaranDescripcion(QStringLiteral("¡ El albarán  no existe !"));
            primera = false;
            lineas << l;
        }

        if (!nueva) {
            // The note the lines are added to gives the customer, date and time; the lines go
            // after its last one when the first line's number is taken.
            TKRMQuery q;
            q.SetSQLText(QStringLiteral("SELECT CodigoCliente, Fecha, Hora FROM ALBARAN WHERE NumeroAlbaran = ") + QString::number(numero));
            if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) || q.Eof())
                throw EAlbaranDescripcion(QStringLiteral("¡ El albarán ") + QString::number(numero) + QStringLiteral(" no existe !"));
            cliente = int(RealQueryDescripcion(q, "CodigoCliente"));
            const TField *f = q.FindField(QStringLiteral("Fecha"));
            fecha = f && !f->IsNull() ? f->AsDateTime() : 0;
            const TField *h = q.FindField(QStringLiteral("Hora"));
            hora = h && !h->IsNull() ? h->AsDateTime() : 0;
            TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ExisteRegistroSinTabla");
            // 0 stands for a first line without a number as well as for no lines.
            const int primeraLinea = lineas.isEmpty() ? 0 : lineas.first().Linea;
            if (modulo.ExisteRegistroSinTabla(QStringLiteral("LALBARAN"), QString::number(numero) + u';' + QString::number(primeraLinea), QString())) {
                bool fallida = false;
                desplazamiento = QuitarCRLFFinal(TModuloDatos::EjecutarSentenciaSQL(
                                                     QStringLiteral("SELECT MAX(Linea) FROM LALBARAN WHERE NumeroAlbaran = ") + QString::number(numero),
                                                     QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida))
                                     .trimmed()
                                     .toInt();
            }
        }
    } catch (const EAlbaranDescripcion &e) {
        // Nothing has been written and no transaction begun yet, so there is nothing to undo.
        avisar(QString::fromStdString(e.what()));
        return 0;
    }

    // The unit of work: the caller's when one is open, else one of its own.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && nucleo.IniciarTransaccion();
    // No transaction of its own and none to join: either the start failed or an error is still
    // pending. Going on would write the note outside a unit of work.
    if (!propia && !TransaccionEnCurso) {
        avisar(kErrorCabeceraDescripcion + QStringLiteral("No se ha podido iniciar la transacción."));
        return 0;
    }
    // Its own transaction is rolled back; a caller's is only marked with ErrorEnTransaccion. An
    // exception from the rollback is swallowed so that the failure that led here is still the one
    // reported.
    const auto deshacer = [&] {
        if (propia) {
            try {
                nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
            } catch (const std::exception &) {
            }
        } else if (TransaccionEnCurso) {
            ErrorEnTransaccion = true;
        }
    };
    try {
        if (nueva) {
            // The answer is text: the number under which the record was written, or else the
            // error. That is why a failed toInt is treated as a refusal with the answer as its
            // reason.
            const QString respuesta = TModuloDatos::DoInsertarRegistro(
                cabecera.Sentencia(QStringLiteral("ALBARAN"), QStringLiteral("NumeroAlbaran"), QStringLiteral("$NumeroAlbaran$")),
                QStringLiteral("$NumeroAlbaran$"), numero, QString());
            bool esNumero = false;
            numero = respuesta.toInt(&esNumero);
            if (!esNumero) throw EAlbaranDescripcion(kErrorCabeceraDescripcion + respuesta);
        }
        const QString nota = QString::number(numero);
        // Lives across the loop and takes the number written in each turn, which already includes
        // the offset, so a line without a number does not add it again.
        int linea = 0;
        for (TLineaDescripcion &l : lineas) {
            // A line without its number starts from the one before, so it takes the next free one.
            if (l.ConLinea) linea = l.Linea + desplazamiento;
            // The customer and the note number are added to a copy, so the parsed line stays as it
            // was read.
            TInsercionDescripcion insercion = l.Insercion;
            insercion.Columnas << QStringLiteral("CodigoCliente") << QStringLiteral("NumeroAlbaran");
            insercion.Valores << QString::number(cliente) << nota;
            const QString respuesta = TModuloDatos::DoInsertarRegistro(
                insercion.Sentencia(QStringLiteral("LALBARAN"), QStringLiteral("Linea"), QStringLiteral("$Linea$")), QStringLiteral("$Linea$"),
                linea, QString());
            bool esNumero = false;
            linea = respuesta.toInt(&esNumero);
            if (!esNumero) throw EAlbaranDescripcion(kErrorLineaDescripcion + respuesta);

            // The stock exit carries the line number written.
            if (l.Articulo.isEmpty()) continue;
            // Asked for only when a line has an article, so a note of text lines alone can be
            // written without the warehouse module.
            TMDAlmacen &almacen = AlmacenDescripcion();
            // Articles sold in an alternative unit leave the stock by Cantidad2, the others by
            // Cantidad.
            const double cantidad = almacen.TieneUnidadAlternativa(l.Articulo, QStringLiteral("Venta")) ? l.Cantidad2 : l.Cantidad;
            int movimiento = 0;
            QString motivo;
            // The movement takes a positive quantity and the sign goes into its type: -3 is
            // recorded as 3 with "EDV", while 3 and 0 use "SV".
            if (!almacen.InsertarMovimiento(l.Articulo, fecha, hora, cantidad < 0 ? QStringLiteral("EDV") : QStringLiteral("SV"), cliente, l.Almacen,
                                            std::fabs(cantidad), 0, 0, numero, linea, l.Lote, 0, l.Version, QString(), l.Ubicacion, movimiento,
                                            motivo)) {
                QString texto = QStringLiteral("¡ Movimiento no registrado !");
                if (!motivo.isEmpty()) texto += kCRLF + motivo;
                throw EAlbaranDescripcion(texto);
            }
            bool fallida = false;
            // The line and its movement point to each other. The movement needs the line number,
            // which is known after the insert, so its own number can only be put in the line
            // afterwards.
            const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LALBARAN SET NumeroMovimiento = ") + QString::number(movimiento)
                                                                     + QStringLiteral("  WHERE NumeroAlbaran = ") + nota
                                                                     + QStringLiteral("  AND Linea = ") + QString::number(linea),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
            if (fallida) throw EAlbaranDescripcion(kErrorLineaDescripcion + r);
        }
        // The served order lines take their new states in the same unit of work: a note that
        // cannot update them is not written.
        QList<QPair<int, int>> servidas;
        // Lines with just one of the two order numbers count as serving no order. Two lines that
        // serve the same order line both go into the list.
        for (const TLineaDescripcion &l : lineas)
            if (l.Pedido != 0 && l.LineaPedido != 0) servidas << qMakePair(l.Pedido, l.LineaPedido);
        QString motivo;
        if (!servidas.isEmpty() && !TMDPedidos::ActualizarEstadosLineasServidas(servidas, motivo))
            throw EAlbaranDescripcion(kErrorLineaDescripcion + motivo);
        // In a joined transaction the number is returned before anything is committed, and a later
        // rollback by the caller still removes the note.
        if (propia && !nucleo.FinalizarTransaccion()) {
            deshacer();
            return 0;
        }
        return numero;
    } catch (const EAlbaranDescripcion &e) {
        // The work is undone before the message is given, so the transaction is not held open
        // while the user reads it.
        deshacer();
        avisar(QString::fromStdString(e.what()));
    } catch (const ENoDisponible &) {
        deshacer();
        // Needs its handler ahead of the general one, which would turn it into a message and a 0
        // result.
        throw;
    } catch (const std::exception &e) {
        deshacer();
        avisar(kErrorLineaDescripcion + QString::fromUtf8(e.what()));
    }
    return 0;
}

// Builds the two descriptions from the customer, series and parameters and hands them to the other
// GenerarAlbaran, which does all the checking and writing of the note. DatosArticulo holds
// articles separated by "·", each as article|description|quantity: "A1|Tornillo|5·B2|Tuerca|3"
// gives two lines. Returns 0 when the series does not exist or has no number available.
int TMDFacturacion::GenerarAlbaran(int CodigoCliente, int CodigoSerie, const QString &SuPedido, const QString &DatosArticulo,
                                   const QString &Opciones)
{
    // An extension that implements this method replaces it completely; none of the steps below
    // run.
    if (MetodoExtImplementado(QStringLiteral("GenerarAlbaran")))
        return Extension().GenerarAlbaran(CodigoCliente, CodigoSerie, SuPedido, DatosArticulo, Opciones);
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ValorParamGenerales");
    TMDAlmacen &almacen = AlmacenDescripcion();

    CrearTablasQueFaltan({"SERIE", "CLIENTE", "MONEDA", "ALBARAN"});
    // The number is taken here and sent in the header because the other overload, finding none,
    // would ask for one of series 0.
    const int numero = NuevoNumeroAlbaran(CodigoSerie);
    TKRMQuery serie;
    serie.SetSQLText(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA  FROM SERIE   WHERE Codigo = ")
                     + Entrecomillar(QString::number(CodigoSerie)));
    if (!TModuloDatos::EjecutarQuery(&serie, QStringLiteral("Open")) || serie.Eof() || numero == -1) return 0;
    const int formaPagoSerie = int(RealQueryDescripcion(serie, "FormaPago"));
    const QString modalidad = TextoQueryDescripcion(serie, "ModalidadIVA");

    // The parameters are read again before use, so a change made since they were last loaded
    // counts. The exit warehouse stays blank unless ControlAlmacenes is "SI".
    TModuloDatos::RefrescarTabla(almacen.Parametros, QStringLiteral("Apertura/Cierre"));
    const QString salida = TextoCampoSiExiste(almacen.Parametros, QStringLiteral("ControlAlmacenes")).trimmed() == QLatin1String("SI")
                               ? TextoCampoSiExiste(almacen.Parametros, QStringLiteral("AlmacenSalida")).trimmed()
                               : QString();

    TKRMQuery cliente;
    cliente.SetSQLText(QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ") + Entrecomillar(QString::number(CodigoCliente)));
    // A missing customer does not stop the note: the header then lacks the customer's data, the
    // agent and currency are 0 and the exchange rate is 1.
    const bool hayCliente = TModuloDatos::EjecutarQuery(&cliente, QStringLiteral("Open")) && !cliente.Eof();
    const auto texto = [&cliente](const char *Campo) { return ValorLimpioDescripcion(TextoQueryDescripcion(cliente, Campo)); };
    // A decimal comma from FloatToStr is no problem, since LiteralDescripcion turns it into a
    // point in real columns.
    const auto real = [&cliente](const char *Campo) { return FloatToStr(RealQueryDescripcion(cliente, Campo)); };

    const TDateTime hoy = Date();
    QStringList cabecera{QStringLiteral("NumeroAlbaran=") + QString::number(numero), QStringLiteral("Fecha=") + DateTimeToStr(hoy),
                         QStringLiteral("Hora=") + DateTimeToStr(Now()), QStringLiteral("CodigoCliente=") + QString::number(CodigoCliente),
                         QStringLiteral("SuPedido=") + ValorLimpioDescripcion(SuPedido)};
    const int moneda = hayCliente ? int(RealQueryDescripcion(cliente, "CodigoMoneda")) : 0;
    double cambio = 1;
    if (hayCliente) {
        cambio = TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo=") + QString::number(moneda),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                     .toDouble();
        const QString tipoPortes = texto("TipoPortes").trimmed();
        // A payment form set in the series wins over the customer's; 0 in the series means it has
        // none.
        cabecera << QStringLiteral("CodigoAgente=") + texto("CodigoAgente") << QStringLiteral("CodigoResponsableCuenta=") + texto("CodigoResponsableCuenta")
                 << QStringLiteral("CodigoFPago=") + (formaPagoSerie != 0 ? QString::number(formaPagoSerie) : texto("CodigoFPago"))
                 << QStringLiteral("CodigoMoneda=") + QString::number(moneda) << QStringLiteral("Cambio=") + FloatToStr(cambio);
        for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CodigoPais", "CIF"})
            cabecera << QString::fromLatin1(c) + u'=' + texto(c);
        for (const char *c : {"DtoPPago", "RgoFinanciacion", "DtoComercial"}) cabecera << QString::fromLatin1(c) + u'=' + real(c);
        cabecera << QStringLiteral("TipoPortes=") + (tipoPortes.isEmpty() ? ValorLimpioDescripcion(modulo.ValorParamGenerales(QStringLiteral("TipoPortesVenta")))
                                                                          : tipoPortes)
                 << QStringLiteral("ImportePortes=")
                        + (tipoPortes == QLatin1String("En Factura") ? real("ImportePortesPorDefecto") : QStringLiteral("0"));
        for (const char *c : {"CodigoAgrupacion", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "Incoterms", "CodigoTransporte",
                              "Reexpedidor", "CodigoReexpedidor"})
            cabecera << QString::fromLatin1(c) + u'=' + texto(c);
        const QString consignacion = texto("CodigoAlmacenConsignacion").trimmed();
        // Left out when blank, so the INSERT does not name the column at all.
        if (!consignacion.isEmpty()) cabecera << QStringLiteral("CodigoAlmacenEntrada=") + consignacion;
    }
    cabecera << QStringLiteral("PorcentajeIVAPortes=") + FloatToStr(almacen.PorcentajeIVAPortes(CodigoCliente, modalidad))
             << QStringLiteral("PorcentajeRgoPortes=") + FloatToStr(almacen.PorcentajeRgoPortes(CodigoCliente, modalidad))
             << QStringLiteral("Observaciones=");

    const int agente = hayCliente ? int(RealQueryDescripcion(cliente, "CodigoAgente")) : 0;
    const bool ampliada = modulo.ValorParamGenerales(QStringLiteral("IncorporarDAmpliadaVenta")).trimmed() == QLatin1String("SI");
    // Worked out once, because all the lines leave from the same warehouse.
    const QString ubicacion = almacen.UbicacionSalidaAlmacen(salida);
    QStringList lineas;
    int linea = 0;
    for (const QString &item : DatosArticulo.split(QStringLiteral("·"), Qt::SkipEmptyParts)) {
        const QString articulo = ValorLimpioDescripcion(ObtenerElemento(0, item, QStringLiteral("|")));
        QString descripcion = ValorLimpioDescripcion(ObtenerElemento(1, item, QStringLiteral("|")));
        const double cantidad = ConvertirTextoEnReal(ObtenerElemento(2, item, QStringLiteral("|")), QString());
        QString descripcionAmpliada, version;
        // When the customer has a specification for the article, its description, extended
        // description and version replace the ones from DatosArticulo, even if they are blank.
        const Variant especificacion = almacen.MirarEspecificacionCliente(CodigoCliente, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;Version"));
        if (especificacion.isArray() && especificacion.count() >= 3) {
            descripcion = ValorLimpioDescripcion(ConvertirVariantEnCadena(especificacion[0]));
            descripcionAmpliada = ValorLimpioDescripcion(ConvertirVariantEnCadena(especificacion[1]));
            version = ValorLimpioDescripcion(ConvertirVariantEnCadena(especificacion[2]));
        }
        double precio = 0, dto1 = 0, dto2 = 0, dto3 = 0;
        // The price depends on the quantity, the day and the exchange rate as well as on customer
        // and article. Without a result, price and discounts stay 0 and the line is still written.
        const Variant rango = almacen.MirarEspecificacionRangoCliente(CodigoCliente, articulo, hoy, cantidad, cambio);
        if (rango.isArray()) {
            // A shorter array is accepted: the positions it lacks count as 0.
            precio = rango.count() > 0 ? ConvertirVariantEnReal(rango[0]) : 0;
            dto1 = rango.count() > 1 ? ConvertirVariantEnReal(rango[1]) : 0;
            dto2 = rango.count() > 2 ? ConvertirVariantEnReal(rango[2]) : 0;
            dto3 = rango.count() > 3 ? ConvertirVariantEnReal(rango[3]) : 0;
        }
        const bool alternativa = almacen.TieneUnidadAlternativa(articulo, QStringLiteral("Venta"));
        const double cantidad2 = alternativa ? almacen.ConvertirCantidad(cantidad, articulo, QStringLiteral("VentaAMedida")) : 0;
        // The amount must use the quantity in the unit the price refers to. If 5 in the
        // alternative unit convert to 60, a price not set in that unit is applied to 60, and one
        // that is set in it to 5.
        const double cantidadImporte =
            alternativa && !almacen.TieneTarifasEnUnidadAlternativa(articulo, QStringLiteral("Venta")) ? cantidad2 : cantidad;
        const double importe = almacen.CalculaImporteLinea(cantidadImporte, precio, dto1, dto2, dto3, moneda);
        ++linea;
        // NumeroAlbaran and CodigoCliente are skipped when these lines are read, as the header of
        // a new note decides both.
        QStringList pares{QStringLiteral("NumeroAlbaran=") + QString::number(numero), QStringLiteral("Linea=") + QString::number(linea),
                          QStringLiteral("CodigoAlmacenSalida=") + salida, QStringLiteral("CodigoArticulo=") + articulo,
                          QStringLiteral("Descripcion=") + descripcion};
        // The column is named only when the parameter asks for it; otherwise the INSERT leaves it
        // out.
        if (ampliada) pares << QStringLiteral("DescripcionAmpliada=") + descripcionAmpliada;
        pares << QStringLiteral("Cantidad=") + FloatToStr(cantidad) << QStringLiteral("Precio=") + FloatToStr(precio)
              << QStringLiteral("Dto1=") + FloatToStr(dto1) << QStringLiteral("Dto2=") + FloatToStr(dto2) << QStringLiteral("Dto3=") + FloatToStr(dto3)
              << QStringLiteral("Importe=") + FloatToStr(importe)
              << QStringLiteral("PorcentajeIVA=") + FloatToStr(almacen.PorcentajeIVAVenta(CodigoCliente, articulo, modalidad))
              << QStringLiteral("PorcentajeRgo=") + FloatToStr(almacen.PorcentajeRgoVenta(CodigoCliente, articulo, modalidad))
              << QStringLiteral("NumeroLote=")
              << QStringLiteral("Comision=") + FloatToStr(almacen.ComisionVenta(CodigoCliente, agente, articulo, cantidad, hoy))
              << QStringLiteral("Version=") + version << QStringLiteral("TipoComision=") + ValorLimpioDescripcion(almacen.TipoComisionVenta(articulo))
              << QStringLiteral("Cantidad2=") + FloatToStr(cantidad2) << QStringLiteral("Ubicacion=") + ValorLimpioDescripcion(ubicacion)
              << QStringLiteral("CodigoCliente=") + QString::number(CodigoCliente);
        lineas << pares.join(u'|') + u'|';
    }
    // Line breaks separate the items of the header and the lines of the note, which is why the
    // free texts went through ValorLimpioDescripcion: a break inside one would be read as a new
    // item or a new line.
    return GenerarAlbaran(cabecera.join(kCRLF), lineas.join(kCRLF), QString());
}
