// The replies to the LROE requests: the exchange logged in LOGSII, each reported document with
// its new state and its link to the log row, and every document of the request the reply
// leaves out named in the message.
#include "fiscal/CFACMODU.h"
#include "fiscal/CFACMODULROE.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QRegularExpression>

namespace {

// One record of a reply: the document's key and its registration state.
struct RegistroRespuesta
{
    // codigo and descripcion reach the user only: they go into the message line of a record whose
    // result is not "Correcto", and into no table column.
    QString serie, numero, estado, codigo, descripcion;
};

// What sets one processor apart from the others.
struct Procesador
{
    // Written as it stands to LOGSII.Libro, so the log row tells which processor handled the
    // reply.
    QString libro;
    bool anulacion = false; // Tipo and book-entry prefix "Baja", sales prefix "Anulado"
    bool sinSG = false;     // sales prefix "Enviado" for "Alta", else "Modificado"
};

// A template because the replies' bindings declare unrelated types; it needs just the accessors
// used here, so it also serves the IDIngreso and IDFactura nodes that hang directly from a record.
template <class IDFactura, class Situacion>
RegistroRespuesta Leer(IDFactura *id, Situacion *s)
{
    // Filled by position. All five members are QString, so changing their order in
    // RegistroRespuesta without changing it here would still compile and mix up the values.
    return {id->SerieFactura(), id->NumFactura(), s->EstadoRegistro(), s->CodigoErrorRegistro(), s->DescripcionErrorRegistroES()};
}

// The records of a reply with guarantee software (Registro/Identificador/IDFactura).
template <class TRespuesta>
QList<RegistroRespuesta> RegistrosConSG(const std::shared_ptr<TRespuesta> &r)
{
    QList<RegistroRespuesta> lista;
    auto *registros = r->Registros();
    for (int i = 0; i < registros->Count(); ++i) {
        auto *reg = registros->Registro(i);
        lista << Leer(reg->Identificador()->IDFactura(), reg->SituacionRegistro());
    }
    return lista;
}

// Removes CR+LF pairs only; a lone CR or LF stays in the text. Used for both XML texts of the log
// row.
QString SinCRLF(QString texto)
{
    return texto.remove(QStringLiteral("\r\n"));
}

// Maps the service's state to the suffix stored in the tables. The comparison is exact and
// case-sensitive, and whatever is not one of the two known texts, an empty state included, counts
// as "Incorrecto".
QString Resultado(const QString &Estado)
{
    if (Estado == QLatin1String("Correcto")) return QStringLiteral("Correcto");
    if (Estado == QLatin1String("Aceptado con errores")) return QStringLiteral("Parcial");
    return QStringLiteral("Incorrecto");
}

// Runs a statement on the company's database; false when it failed.
bool Ejecutar(const QString &Sentencia)
{
    // The failure comes back through the last argument, not the returned text, which is dropped
    // here.
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString(), fallida);
    return !fallida;
}

// Links a document (side A) to the log row (side B). Clave has to identify the document within
// Tabla: an invoice passes its number, a book entry "Ejercicio|NumeroDocumento".
bool Relacionar(const QString &Tabla, const QString &Clave, const QString &Id)
{
    return Ejecutar(QStringLiteral("INSERT INTO RELACION (NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB)   VALUES (")
                    + lroe::Literal(Tabla) + QStringLiteral(", ") + lroe::Literal(Clave) + QStringLiteral(", ")
                    + lroe::Literal(QStringLiteral("LOGSII")) + QStringLiteral(", ") + lroe::Literal(Id) + u')');
}

// Relacion's name=value lines: the value of each name (the first line of a name holds) and
// the documents they stand for, in their order, each once.
struct RelacionLeida
{
    QHash<QString, QString> valores;
    QStringList documentos;
};

// Example: the lines "A=7", "B=7", "A=9" give valores A→7 and B→7, and documentos holds just 7.
// The third line is dropped whole, since its name is already taken.
RelacionLeida LeerRelacion(const QString &Texto)
{
    RelacionLeida r;
    QSet<QString> vistos;
    // CR+LF is tried before the single characters so that it counts as one line end. Blank lines
    // give no entry.
    for (const QString &linea : Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const qsizetype igual = linea.indexOf(u'=');
        // Skips a line without "=" (-1) and one with an empty name (0). The cut is at the first
        // "=", so a value may contain further ones but a name may not.
        if (igual <= 0) continue;
        const QString nombre = linea.left(igual);
        if (r.valores.contains(nombre)) continue;
        const QString valor = linea.mid(igual + 1);
        r.valores.insert(nombre, valor);
        // The set answers whether a value was seen, while the list keeps the order in which the
        // message later names the documents.
        if (!vistos.contains(valor)) {
            vistos.insert(valor);
            r.documentos << valor;
        }
    }
    return r;
}

// How the message names a document of Relacion: a book entry's "Ejercicio|NumeroDocumento" as
// year "/" number, an invoice by its number.
QString NombreDocumento(const QString &Valor, bool EsContable)
{
    // For an invoice barra stays -1, so its number is returned untouched even if it contains a
    // bar. For a book entry "2024|15" becomes "2024/15"; without a bar the value is returned as it
    // is.
    const qsizetype barra = EsContable ? Valor.indexOf(u'|') : -1;
    return barra < 0 ? Valor : Valor.left(barra) + u'/' + Valor.mid(barra + 1);
}

// The log row of the exchange: its Id, or empty after the warning when it could not be written.
QString Registrar(const Procesador &p, const QString &Operacion, const QString &XMLEnvio, const QString &XMLRespuesta,
                  const QString &Documentos)
{
    // Cancellations are logged as "Baja" whatever Operacion says; the other processors log
    // Operacion itself.
    const QString tipo = p.anulacion ? QStringLiteral("Baja") : Operacion;
    // '$LOGSII_Id$' is a marker for the row's Id. DoInsertarRegistro receives the same marker and
    // the LOGSII counter, so the text here and in that call must stay identical.
    const QString sentencia = QStringLiteral("INSERT INTO LOGSII (Id, Fecha, Tipo, XMLEnvio, XMLRespuesta, Procedencia, Documentos, Libro)   VALUES (")
        + QStringLiteral("'$LOGSII_Id$'") + QStringLiteral(", ") + lroe::Literal(generuti::FechaEnFormatoSQL(Date(), false))
        + QStringLiteral(", ") + lroe::Literal(tipo) + QStringLiteral(", ") + lroe::Literal(SinCRLF(XMLEnvio)) + QStringLiteral(", ")
        + lroe::Literal(SinCRLF(XMLRespuesta)) + QStringLiteral(", ") + lroe::Literal(QStringLiteral("BATUZ")) + QStringLiteral(", ")
        + lroe::Literal(Documentos) + QStringLiteral(", ") + lroe::Literal(p.libro) + u')';
    const QString id = TModuloDatos::DoInsertarRegistro(sentencia, QStringLiteral("$LOGSII_Id$"),
                                                        ModuloDatos->ContadorLinea(QStringLiteral("LOGSII"), 1), QString());
    // The returned text is either the new Id or an error message, and only its being an integer
    // tells them apart. A text that is not an integer is shown as the error and turned into an
    // empty Id, the caller's signal to stop.
    bool entero = false;
    id.trimmed().toLongLong(&entero);
    if (!entero) {
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error insertando el registro de log del SII. Mensaje: ") + id);
        return QString();
    }
    return id.trimmed();
}

void Procesar(const Procesador &p, const QString &XMLRespuesta, const QList<RegistroRespuesta> &Registros,
              const QString &TextoRelacion, QString &Mensaje, bool EsContable, const QString &Documentos, const QString &XMLEnvio,
              const QString &Operacion)
{
    // Order matters: the log row is written first because its Id is needed for the links in
    // RELACION. If that fails, no document is updated and Mensaje is left as it came in.
    const RelacionLeida relacion = LeerRelacion(TextoRelacion);
    const QString id = Registrar(p, Operacion, XMLEnvio, XMLRespuesta, Documentos);
    if (id.isEmpty()) return;

    // Prefix of EMITIDA.SituacionBATUZ. With Operacion "Alta" and a state "Aceptado con errores"
    // the column gets "Alta-Parcial"; a cancellation gives "Baja-Parcial".
    const QString prefijoAsiento = p.anulacion ? QStringLiteral("Baja") : Operacion;
    // anulacion is tested first, so it wins over sinSG. A processor with guarantee software yields
    // "Enviado" for any Operacion; one without it yields "Enviado" for "Alta" and "Modificado" for
    // "Modificacion".
    const QString prefijoFactura = p.anulacion ? QStringLiteral("Anulado")
        : p.sinSG && Operacion != QLatin1String("Alta") ? QStringLiteral("Modificado")
                                                         : QStringLiteral("Enviado");
    const QString noEncontrado = p.anulacion ? QStringLiteral("Error al procesar la respuesta del NIF/Número Factura")
                                             : QStringLiteral("Error al procesar la respuesta del NIF/Registro");
    // The problem lines of this reply; without any, every document was answered "Correcto".
    QString lineas;
    // Each line starts with its own line break, so the collected text can be appended to a Mensaje
    // that already has content.
    auto anadir = [&lineas](const QString &linea) { lineas += QStringLiteral("\r\n") + linea; };
    // The documents of Relacion that a record of the reply answered.
    QSet<QString> respondidos;

    for (const RegistroRespuesta &r : Registros) {
        // The lookup works only if ClaveRelacion builds from series and number the same name that
        // the request wrote to the left of "=" in Relacion.
        const auto encontrado = relacion.valores.constFind(lroe::ClaveRelacion(r.serie, r.numero));
        const bool hallado = encontrado != relacion.valores.cend();
        // Stores the document, not the key, because the final check compares against
        // relacion.documentos. A rejected record counts as answered too: its error is reported in
        // its own line.
        if (hallado) respondidos.insert(encontrado.value());
        const QString resultado = Resultado(r.estado);

        if (EsContable) {
            const QString valor = hallado ? encontrado.value() : QString();
            // Splits at the first bar: "2024|15" gives ejercicio "2024" and numero "15". Both stay
            // empty when the record was not found, but then the loop goes on before they are used
            // in SQL.
            const QString ejercicio = valor.section(u'|', 0, 0), numero = valor.section(u'|', 1);
            const QString documento = hallado ? NombreDocumento(valor, true) : r.numero;
            // Comes before the test for an unknown record, so that the service's code and
            // description are not lost. A rejected record that is not in Relacion therefore gives
            // two lines, this one and the not-found one.
            if (resultado != QLatin1String("Correcto")) anadir(documento + u'|' + r.codigo + u'|' + r.descripcion);
            if (!hallado) {
                anadir(r.numero + u'|' + noEncontrado);
                continue;
            }
            // The && stops at the first failure: the link is inserted only once the state has been
            // written. Either failure ends in the same message line below.
            const bool bien = Ejecutar(QStringLiteral("UPDATE EMITIDA SET SituacionBATUZ = ") + lroe::Literal(prefijoAsiento + u'-' + resultado)
                                       + QStringLiteral("  WHERE Ejercicio = ") + lroe::Literal(ejercicio)
                                       + QStringLiteral(" AND NumeroDocumento = ") + lroe::Literal(numero))
                && Relacionar(QStringLiteral("EMITIDA"), ejercicio + u'|' + numero, id);
            if (!bien) anadir(documento + QStringLiteral("|Error al procesar la respuesta del Documento"));
            const QString prefijo = p.sinSG ? QStringLiteral("Modificado") : prefijoFactura;
            Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = ") + lroe::Literal(prefijo + u'-' + resultado)
                     + QStringLiteral("  WHERE NumeroFactura = ") + lroe::Literal(numero));
            continue;
        }

        // An invoice's value in Relacion is its number and is used whole. An unknown record falls
        // back to the number from the reply, for the message only.
        const QString numero = hallado ? encontrado.value() : r.numero;
        const QString estado = prefijoFactura + u'-' + resultado;
        if (resultado != QLatin1String("Correcto")) anadir(numero + u'|' + r.codigo + u'|' + r.descripcion);
        if (!hallado) {
            anadir(r.numero + u'|' + noEncontrado);
            continue;
        }
        const bool bien = Ejecutar(QStringLiteral("UPDATE FACTURA SET SituacionTBAI = ") + lroe::Literal(estado)
                                   + QStringLiteral("  WHERE NumeroFactura = ") + lroe::Literal(numero))
            && Relacionar(QStringLiteral("FACTURA"), numero, id);
        if (!bien) anadir(numero + QStringLiteral("|Error al procesar la respuesta del Documento"));
    }

    // A document of the request the reply does not answer is not registered: it is named, its
    // state and links left as they were.
    for (const QString &documento : relacion.documentos)
        if (!respondidos.contains(documento))
            anadir(NombreDocumento(documento, EsContable) + QStringLiteral("|No figura en la respuesta del servicio"));

    // Three outcomes. No records although documents were sent: the error goes in front of the
    // earlier text and the lines naming each document. Invoices without a problem line: the state,
    // such as "Anulado-Correcto", replaces Mensaje. Otherwise the lines are appended, so a clean
    // reply for book entries leaves Mensaje as it was.
    if (Registros.isEmpty() && !relacion.documentos.isEmpty()) {
        Mensaje = QStringLiteral("Error: La respuesta del servicio no contiene ningún registro.") + Mensaje + lineas;
    } else if (lineas.isEmpty() && !Registros.isEmpty() && !EsContable) {
        // Every document of the request answered "Correcto": the state stands for the reply.
        Mensaje = prefijoFactura + QStringLiteral("-Correcto");
    } else {
        Mensaje += lineas;
    }
}

// The reply's own text, as it was received.
QString TextoArchivo(const QString &Archivo)
{
    QFile f(Archivo);
    // Opened without text mode, so line ends are not converted on reading. A file that cannot be
    // opened gives an empty text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Loads the reply through its binding and processes its records.
template <class FCargar, class FRegistros>
void Responder(const Procesador &p, FCargar cargar, FRegistros registros, const QString &Archivo, const QString &Relacion,
               QString &Mensaje, bool EsContable, const QString &Documentos, const QString &XMLEnvio, const QString &Operacion)
{
    // Without a reply file nothing happens: no log row, no state change, and Mensaje stays as the
    // caller passed it.
    if (!QFile::exists(Archivo)) return;
    // The loaded reply is held in a local while registros walks its nodes through plain pointers.
    // The resulting list holds copied strings and no longer depends on it.
    const auto respuesta = cargar(Archivo);
    const QList<RegistroRespuesta> lista = registros(respuesta);
    Procesar(p, TextoArchivo(Archivo), lista, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

} // namespace

namespace R140A = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2;
namespace R140B = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0;
namespace R140S = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1;
namespace R240A = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1;
namespace R240B = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0;
namespace R240S = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1;

void TMDCFactura::ProcesarRespuestaLROE140Alta(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                               const QString &Documentos, const QString &XMLEnvio, const QString &Operacion)
{
    // Naming only libro leaves anulacion and sinSG at false, which makes this an ordinary
    // submission with guarantee software.
    Responder({QStringLiteral("140_FE_CF_CSG")}, &R140A::LoadLROEPF140IngresosConFacturaConSGAltaRespuesta,
              [](const auto &r) { return RegistrosConSG(r); }, Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

void TMDCFactura::ProcesarRespuestaLROE140Anulacion(const QString &Archivo, const QString &Relacion, QString &Mensaje,
                                                    bool EsContable, const QString &Documentos, const QString &XMLEnvio,
                                                    const QString &Operacion)
{
    // The second value sets anulacion. With it set, Operacion no longer affects the log type or
    // the state prefixes.
    Responder({QStringLiteral("140_FE_A_CF_CSG"), true}, &R140B::LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta,
              [](const auto &r) { return RegistrosConSG(r); }, Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

void TMDCFactura::ProcesarRespuestaLROE240Alta(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                               const QString &Documentos, const QString &XMLEnvio, const QString &Operacion)
{
    Responder({QStringLiteral("240_FE_CSG")}, &R240A::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta,
              [](const auto &r) { return RegistrosConSG(r); }, Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

void TMDCFactura::ProcesarRespuestaLROE240Anulacion(const QString &Archivo, const QString &Relacion, QString &Mensaje,
                                                    bool EsContable, const QString &Documentos, const QString &XMLEnvio,
                                                    const QString &Operacion)
{
    // Differs from the model 140 cancellation in the binding and in the book name that is logged;
    // the handling in Procesar is the same.
    Responder({QStringLiteral("240_FE_A_CSG"), true}, &R240B::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta,
              [](const auto &r) { return RegistrosConSG(r); }, Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

void TMDCFactura::ProcesarRespuestaLROE140SinSG(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                                const QString &Documentos, const QString &XMLEnvio, const QString &Operacion)
{
    // The values are positional: false for anulacion, true for sinSG. The true is what makes
    // Operacion decide between "Enviado" and "Modificado" for invoices.
    Responder(
        {QStringLiteral("140_FE_CF_SSG"), false, true}, &R140S::LoadLROEPF140IngresosConFacturaSinSGAltaModifRespuesta,
        [](const auto &r) {
            // Read here and not with RegistrosConSG, because in this reply the document's key
            // hangs directly from the record as IDIngreso, with no Identificador in between.
            QList<RegistroRespuesta> lista;
            auto *registros = r->Registros();
            for (int i = 0; i < registros->Count(); ++i)
                lista << Leer(registros->Registro(i)->IDIngreso(), registros->Registro(i)->SituacionRegistro());
            return lista;
        },
        Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}

void TMDCFactura::ProcesarRespuestaLROE240SinSG(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                                const QString &Documentos, const QString &XMLEnvio, const QString &Operacion)
{
    Responder(
        {QStringLiteral("240_FE_SSG"), false, true}, &R240S::LoadLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta,
        [](const auto &r) {
            // Same shape as the model 140 reply without guarantee software, except that the key
            // node is IDFactura.
            QList<RegistroRespuesta> lista;
            auto *registros = r->Registros();
            for (int i = 0; i < registros->Count(); ++i)
                lista << Leer(registros->Registro(i)->IDFactura(), registros->Registro(i)->SituacionRegistro());
            return lista;
        },
        Archivo, Relacion, Mensaje, EsContable, Documentos, XMLEnvio, Operacion);
}
