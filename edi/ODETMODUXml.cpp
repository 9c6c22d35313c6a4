// TMDOdette::ImportarMensajeXML: a customer's delivery schedule as an XML file, one message for
// one article, read by the configuration's instructions, which name the elements holding each
// field. The schedule's quantities and dates pair by position; each pair is stored once.
#include "edi/lectura/LineasInstrucciones.h"
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODUMensajesLeidos.h"
#include "edi/ODETMODX.h"
#include "edi/lectura/RepeticionesXML.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/LectorAtributosXML.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <optional>


// Turns one XML schedule into delivery lines by obeying the configuration's instructions in the
// order they stand. Header and article values wait in local variables, while quantities and dates
// gather in two lists. A LINEAS_PIE instruction pairs those lists and hands one writing step for
// each usable pair to mensajes, whose Grabar call ends the run. Order therefore matters:
// TipoAtributo and Repeticion act only on the instructions after them, and the footer uses what
// has been read so far. An extension that implements the method replaces all of this, and a
// refused or unreadable file returns empty text without reaching Grabar.
QString TMDOdette::ImportarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                     const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeXML")))
        return MDOdetteExt->ImportarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    // Checked before the progress display opens and outside the try block, so the exception goes
    // to the caller and nothing is left on screen.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetValorAtributoXML"));
    const QString titulo = QStringLiteral("Importendo Mensaje XML");
    MostrarProgreso(QStringLiteral("ON"), titulo, QStringLiteral("Generando..."), QString());
    // The destructor switches the progress display off on every way out below, early returns and
    // exceptions included. It holds titulo by reference, so titulo has to be declared before it.
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{titulo};
    const QString avisoVacio = QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0)!");

    QStringList lineas;
    QString motivo;
    if (!LeerLineasMensaje(NombreFicheroMensaje, lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return QString();
    }
    QString xml = lineas.join(QStringLiteral("\n"));
    QString instrucciones = MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + Entrecomillar(CodigoConfiguracionEDI));
    instrucciones.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    TMensajesLeidosEDI mensajes(*this);
    QString atributo, fechaMensaje, formato, alternativo, ean, suPedido, punto;
    QList<double> cantidades;
    QList<TDateTime> fechas;
    int repeticiones = 0, ultimoAlbaran = 0;
    double cantidadUltimoAlbaran = 0;
    TDateTime fechaUltimoAlbaran = 0;
    // The document is parsed once, after its repetitions are numbered.
    std::optional<TLectorAtributosXML> lector;
    // Parses on first use and keeps the reader for later calls. An empty atributo stands for
    // "Texto", the element's own text.
    const auto valor = [&](const QString &elemento) {
        if (!lector) lector.emplace(QString(), xml);
        return lector->Valor(elemento, atributo.isEmpty() ? QStringLiteral("Texto") : atributo);
    };
    const auto donde = [](const QString &elemento) { return QStringLiteral("elemento ") + elemento; };
    // The strict readings of a value; one that does not read refuses the file.
    const auto numero = [&](const QString &campo, const QString &v, const QString &elemento) {
        const std::optional<double> n = NumeroEDI(v);
        if (!n) throw RechazoNumeroEDI(campo, v, donde(elemento), mensajes.Actual());
        return *n;
    };
    const auto fecha = [&](const QString &campo, const QString &v, const QString &elemento) {
        const std::optional<TDateTime> f = FechaEDI(v);
        if (!f) throw RechazoFechaEDI(campo, v, donde(elemento), mensajes.Actual());
        return *f;
    };
    // The whole file is read, and every value it carries, before anything of it is written.
    try {
        for (const TLineaInstruccion &l : LineasInstrucciones(instrucciones, SeccionesInstruccionesEDI())) {
            const QString &seccion = l.Seccion;
            const QString &campo = l.Campo, &elemento = l.Localizador;
            // A footer instruction acts by its mere presence, so it is the one kind that may come
            // without an element name.
            if (elemento.isEmpty() && seccion != QLatin1String("LINEAS_PIE")) continue;
            if (seccion == QLatin1String("SISTEMA")) {
                if (campo == QLatin1String("TipoAtributo")) {
                    // "Texto" is kept as empty text, so that atributo.isEmpty() alone tells
                    // NumerarRepeticiones below whether the values sit in an attribute.
                    atributo = elemento == QLatin1String("Texto") ? QString() : elemento;
                } else if (campo == QLatin1String("Repeticion")) {
                    // The count drives the LINEAS_LINEAS loop. While it is 0, before any
                    // Repeticion instruction, that loop reads nothing.
                    repeticiones = NumerarRepeticiones(xml, elemento, !atributo.isEmpty());
                    // A reader built by an earlier instruction still holds the text as it was
                    // before the numbering. Dropping it makes the next valor call parse the
                    // numbered text.
                    lector.reset();
                }
            } else if (seccion == QLatin1String("CABECERA")) {
                const QString v = valor(elemento);
                // An empty header value leaves the earlier one in place. The article values below
                // have no such skip: an empty one replaces what was there or goes through the
                // strict reading.
                if (v.isEmpty()) continue;
                if (campo == QLatin1String("NumeroMensaje")) {
                    // The message argument is empty because the value being checked is itself the
                    // number about to be taken.
                    ComprobarAnchoEDI(campo, v, kAnchoNumeroMensajeEDI, donde(elemento), QString());
                    mensajes.Mensaje(v);
                } else if (campo == QLatin1String("FechaMensaje")) {
                    const TDateTime f = fecha(campo, v, elemento);
                    // Day zero becomes empty text, which the footer treats as a missing message
                    // date.
                    fechaMensaje = f == 0 ? QString() : DateToStr(f);
                } else if (campo == QLatin1String("FormatoMensaje")) {
                    formato = v;
                }
            } else if (seccion == QLatin1String("LINEAS_CABECERA")) {
                const QString v = valor(elemento);
                if (campo == QLatin1String("CodigoAlternativo")) {
                    ComprobarAnchoEDI(campo, v, kAnchoCodigoAlternativoEDI, donde(elemento), mensajes.Actual());
                    alternativo = v;
                } else if (campo == QLatin1String("CodigoEAN")) {
                    ean = v;
                } else if (campo == QLatin1String("SuPedido")) {
                    ComprobarAnchoEDI(campo, v, kAnchoSuPedidoEDI, donde(elemento), mensajes.Actual());
                    suPedido = v;
                } else if (campo == QLatin1String("PuntoDescarga")) {
                    punto = v;
                } else if (campo == QLatin1String("UltimoAlbaran")) {
                    const std::optional<int> n = EnteroEDI(v);
                    if (!n) throw RechazoEnteroEDI(campo, v, donde(elemento), mensajes.Actual());
                    ultimoAlbaran = *n;
                } else if (campo == QLatin1String("CantidadUltimoAlbaran")) {
                    cantidadUltimoAlbaran = numero(campo, v, elemento);
                } else if (campo == QLatin1String("FechaUltimoAlbaran")) {
                    fechaUltimoAlbaran = fecha(campo, v, elemento);
                }
            } else if (seccion == QLatin1String("LINEAS_LINEAS")) {
                for (int n = 1; n <= repeticiones; ++n) {
                    // The repetition number is appended to the configured name: with 3
                    // repetitions, an element "Qty" is read as "Qty1", "Qty2" and "Qty3".
                    const QString v = valor(elemento + QString::number(n));
                    const QString cual = elemento + QStringLiteral(" número ") + QString::number(n);
                    if (campo == QLatin1String("Cantidad")) cantidades << numero(campo, v, cual);
                    else if (campo == QLatin1String("FechaEntrega")) fechas << fecha(campo, v, cual);
                }
            } else if (seccion == QLatin1String("LINEAS_PIE")) {
                // Also keeps fechas[i] within range in the loop below. Five quantities and four
                // dates refuse the file with a count of 1, whereas three quantities and five dates
                // pass and the last two dates go unused.
                if (cantidades.size() > fechas.size())
                    throw TRechazoFicheroEDI{QStringLiteral("el mensaje ") + mensajes.Actual() + QStringLiteral(" tiene ")
                                             + QString::number(cantidades.size() - fechas.size())
                                             + QStringLiteral(" cantidades sin fecha de entrega.")};
                // Each schedule line is stored once, whatever the number of footer instructions.
                for (qsizetype i = 0; i < cantidades.size(); ++i) {
                    const double cantidad = cantidades[i];
                    const TDateTime entrega = fechas[i];
                    // Skipped pairs still use up their position, so the later quantities keep
                    // their own dates. With quantities 10, 0, 5 the third date still goes with 5.
                    if (cantidad == 0 || entrega == 0 || !mensajes.HayMensaje()) continue;
                    // Tested after the skip above, so a schedule whose quantities are all 0 is not
                    // refused for lacking a message date.
                    if (fechaMensaje.isEmpty())
                        throw TRechazoFicheroEDI{QStringLiteral("el mensaje ") + mensajes.Actual()
                                                 + QStringLiteral(" tiene líneas antes de su fecha de mensaje.")};
                    // Captures by value: cantidad and entrega end with this turn of the loop, and
                    // later instructions may change the header variables. The step keeps the
                    // values that held at this footer.
                    mensajes.Escribir([=, this](const QString &Numero) {
                        GrabarLineaDELINS(NombreFicheroMensaje, Numero, CodigoCliente, fechaMensaje, formato, punto, suPedido,
                                          alternativo, ean, QString(), QString(), QString(), ultimoAlbaran, cantidad,
                                          cantidadUltimoAlbaran, 0, entrega, fechaUltimoAlbaran);
                        MostrarProgreso(QString(), QString(),
                                        QStringLiteral("Grabando linea de mensaje ") + Numero + QStringLiteral(" - ") + alternativo
                                            + QStringLiteral(" - ") + FloatToStr(cantidad) + QStringLiteral(" - ")
                                            + ConvertirVariantEnTexto(Variant::fromDateTime(entrega), QStringLiteral("Desentrecomillar")),
                                        QString());
                    });
                    mensajes.FijarResultado();
                }
                // Emptying both lists is what leaves a second footer instruction with nothing to
                // store. It also drops surplus dates, so quantities read afterwards pair from the
                // first position again.
                cantidades.clear();
                fechas.clear();
            }
        }
    } catch (const TRechazoFicheroEDI &r) {
        // Leaves before Grabar, so one refused value discards the whole file, including the lines
        // already handed to mensajes.
        MostrarRechazoFicheroEDI(r);
        return QString();
    } catch (const EXMLDocError &e) {
        // Parsing happens inside the loop, at the first value asked for, which is why a malformed
        // document is caught here and not when the file is loaded.
        MostrarRechazoFicheroEDI({NombreFicheroMensaje + QStringLiteral(" no se lee: ") + e.Message()});
        return QString();
    }
    return mensajes.Grabar(avisoVacio);
}
