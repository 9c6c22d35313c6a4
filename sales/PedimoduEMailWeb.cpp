// TMDPedidos: the answer to a web order, accepted or rejected, by e-mail to whoever proposed
// it (its agent's or account manager's contact, or the customer) with the copies their
// instructions ask for; an accepted one carries the PDF of the customer order made from it.
#include "sales/Pedimodu.h"

#include "sales/Factmodu.h"
#include "sales/PedimoduEMail.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"

#include <QStringList>

#include <memory>

using namespace pedimodu_email;

namespace {

// An instruction key of agents, customers or account managers is on when it reads "SI".
bool Activa(const QString &Valor)
{
    // The comparison is exact: "si" or "SI " leaves the instruction off, and so does an empty
    // value.
    return Valor == QLatin1String("SI");
}

// Picks the lookup by table name. Only AGENTE and RESPCTA are tested; any other name is read as a
// customer, which is how "CLIENTE" gets there.
QString Instruccion(const char *Tabla, int Codigo, const QString &Clave)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.GetValorInstruccion"));
    const QString tabla = QString::fromLatin1(Tabla);
    if (tabla == QLatin1String("AGENTE")) return MDFacturacion->GetValorInstruccionAgente(Codigo, Clave);
    if (tabla == QLatin1String("RESPCTA")) return MDFacturacion->GetValorInstruccionResponsableCuenta(Codigo, Clave);
    return MDFacturacion->GetValorInstruccionCliente(Codigo, Clave);
}

// The customer's address for orders: its "EMailEnvioPedido", else its own.
QString DireccionCliente(int Cliente)
{
    const QString propia = Instruccion("CLIENTE", Cliente, QStringLiteral("EMailEnvioPedido"));
    if (!propia.isEmpty()) return propia;
    return Primera(QStringLiteral("SELECT DirecCorreoElectronico FROM CLIENTE   WHERE Codigo = ") + QString::number(Cliente));
}

// The address and name of one contact of an agent or account manager.
QStringList Contacto(const QString &Tabla, int Codigo, const QString &CodigoContacto)
{
    // The contact is found by owner table, owner code and contact code together. The returned list
    // has two entries whatever the query gives, so callers may index 0 and 1 without checking its
    // size.
    const QString fila = Primera(QStringLiteral("SELECT DirecCorreoElectronico, Nombre FROM CONTACTO  WHERE NombreTabla = ")
                                 + Entrecomillar(Tabla) + QStringLiteral("    AND CodigoTabla = ") + Entrecomillar(QString::number(Codigo))
                                 + QStringLiteral("    AND CodigoContacto = ") + Entrecomillar(CodigoContacto));
    return {ObtenerElemento(0, fila, QStringLiteral("|")).trimmed(), ObtenerElemento(1, fila, QStringLiteral("|")).trimmed()};
}

// Who gets the answer and how they are named. principal and copia hold addresses, and copia may
// hold several joined by ";". persona and empresa replace the placeholders of the text, while
// papel goes into the greeting and the name of the stored format.
struct Destino
{
    QString principal, copia, persona, empresa, papel;
    bool origenConocido = false;  // "Agente", "Responsable" or "Cliente": the answers have a text
};

// Works out the recipient from the web order's name=value text. In each branch the copy needs the
// consent of both parties, and the main address goes from the most specific source to the most
// general. Either address may come back empty; the caller deals with that.
Destino DestinoDe(const QString &web)
{
    const auto valor = [&web](const char *n) { return ObtenerValorParametro(QString::fromLatin1(n), web); };
    // A missing or non-numeric code becomes 0.
    const int agente = valor("CodigoAgente").toInt();
    const int cliente = valor("CodigoCliente").toInt();
    const int responsable = valor("CodigoResponsableCuenta").toInt();
    // The table name is placed straight into the statement, so it must be one of the literals used
    // in this function, not text read from data.
    const auto nombre = [](const char *tabla, int codigo) {
        return Primera(QStringLiteral("SELECT Nombre FROM %1 WHERE Codigo = ").arg(QLatin1String(tabla)) + QString::number(codigo));
    };
    const auto direccion = [](const char *tabla, int codigo) {
        return Primera(QStringLiteral("SELECT DirecCorreoElectronico FROM %1   WHERE Codigo = ").arg(QLatin1String(tabla))
                       + QString::number(codigo));
    };
    Destino d;
    const QString origen = valor("Origen");
    // An unknown origin still takes the customer branch below and so gets addresses, but this flag
    // stays false and the caller then uses no prepared text.
    d.origenConocido = origen == QLatin1String("Agente") || origen == QLatin1String("Responsable") || origen == QLatin1String("Cliente");
    if (origen == QLatin1String("Agente")) {
        d.papel = origen;
        d.persona = nombre("AGENTE", agente);
        d.empresa = nombre("CLIENTE", cliente);
        // The customer is copied only if both the agent's and the customer's instructions are on;
        // one of them alone is not enough.
        if (Activa(Instruccion("AGENTE", agente, QStringLiteral("CestaWebAgenteCopiaACliente")))
            && Activa(Instruccion("CLIENTE", cliente, QStringLiteral("CestaWebAgenteCopiaACliente"))))
            d.copia = DireccionCliente(cliente);
        const QStringList c = Contacto(QStringLiteral("AGENTE"), agente, valor("CodigoContactoAgente"));
        d.principal = c[0];
        // The contact's name replaces the agent's only when the contact also has an address.
        // Otherwise the mail goes to the agent's own address, and the text should go on naming the
        // agent.
        if (!c[0].isEmpty() && !c[1].isEmpty()) d.persona = c[1];
        // Without a contact address the agent's own one is used; it may be empty too.
        if (d.principal.isEmpty()) d.principal = direccion("AGENTE", agente);
    } else if (origen == QLatin1String("Responsable")) {
        d.papel = origen;
        d.persona = nombre("RESPCTA", responsable);
        // For an account manager the company named in the text is the agent, not the customer.
        d.empresa = nombre("AGENTE", agente);
        // The same double consent as above, here between the account manager and the agent who
        // would get the copy.
        if (Activa(Instruccion("RESPCTA", responsable, QStringLiteral("CestaWebResponsableCopiaAAgente")))
            && Activa(Instruccion("AGENTE", agente, QStringLiteral("CestaWebResponsableCopiaAAgente"))))
            d.copia = direccion("AGENTE", agente);
        const QStringList c = Contacto(QStringLiteral("RESPCTA"), responsable, valor("CodigoContactoResponsable"));
        d.principal = c[0];
        // As for agents, name and address change together, so that the person named is the one
        // written to.
        if (!c[0].isEmpty() && !c[1].isEmpty()) d.persona = c[1];
        if (d.principal.isEmpty()) d.principal = direccion("RESPCTA", responsable);
    } else {
        d.papel = QStringLiteral("Cliente");
        const QString fila = Primera(QStringLiteral("SELECT Nombre, PersonaContacto, CodigoAgente FROM CLIENTE   WHERE Codigo = ")
                                     + QString::number(cliente));
        d.empresa = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed();
        d.persona = ObtenerElemento(1, fila, QStringLiteral("|")).trimmed();
        // The agent comes from the customer's own row and not from the CodigoAgente of the web
        // order, which this branch does not use.
        const int agenteCliente = ObtenerElemento(2, fila, QStringLiteral("|")).trimmed().toInt();
        if (Activa(Instruccion("AGENTE", agenteCliente, QStringLiteral("CestaWebClienteCopiaAAgente")))
            && Activa(Instruccion("CLIENTE", cliente, QStringLiteral("CestaWebClienteCopiaAAgente")))) {
            // Once both parties agree to a copy, this further instruction of the agent widens it
            // from a single address to the agent's own address plus those of all the agent's
            // contacts.
            if (Activa(Instruccion("AGENTE", agenteCliente, QStringLiteral("CestaWebClienteCopiaAContactosAgente")))) {
                const QString propia = direccion("AGENTE", agenteCliente);
                // The ";" is added before it is known whether any contact follows. If none does,
                // it is left at the end and the caller trims it from the finished recipient list.
                d.copia = propia.isEmpty() ? QString() : propia + u';';
                // Runs the statement directly because Primera would keep only the first row, and
                // here each row is one contact's address.
                const QString todas = TModuloDatos::EjecutarSentenciaSQL(
                    QStringLiteral("SELECT DirecCorreoElectronico FROM CONTACTO  WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("AGENTE"))
                        + QStringLiteral("    AND CodigoTabla = ") + Entrecomillar(QString::number(agenteCliente)),
                    QStringLiteral("Database"), QString());
                // If the query fails, the copy keeps just the agent's own address.
                if (!todas.startsWith(QLatin1String("Error"))) {
                    QStringList lista;
                    // Contacts without an address give blank rows; skipping them keeps empty
                    // entries out of the ";" list.
                    for (const QString &l : todas.split(kCRLF))
                        if (!l.trimmed().isEmpty()) lista << l.trimmed();
                    d.copia += lista.join(u';');
                }
            } else {
                // Here only the contact named in the web order is copied, looked up under the
                // customer's agent, with the agent's own address as the fallback.
                d.copia = Contacto(QStringLiteral("AGENTE"), agenteCliente, valor("CodigoContactoAgente"))[0];
                if (d.copia.isEmpty()) d.copia = direccion("AGENTE", agenteCliente);
            }
        }
        d.principal = DireccionCliente(cliente);
    }
    return d;
}

// Subject, greeting and stored format kind of an answer.
struct Texto
{
    // An empty tipoFormato also tells the caller that there is no stored format to look for.
    QString asunto, saludo, tipoFormato;
};

// Builds the built-in wording, which serves when no stored format replaces it. The $...$ marks are
// left in place for the caller to fill. A state other than "Aceptado" or "Rechazado" gives three
// empty texts.
Texto TextoDe(const QString &Estado, const QString &Papel)
{
    Texto t;
    const QString estimado = QStringLiteral("Estimado ") + Papel + u':';
    if (Estado == QLatin1String("Aceptado")) {
        t.asunto = QStringLiteral("Confirmación de su $TipoDocumento$ N.$NumeroDocumento$ ");
        t.saludo = QStringList{estimado, QString(), QStringLiteral("Le comunicamos que su $TipoDocumento$ N.$NumeroDocumento$ ha sido aceptado. "),
                               QString(), QStringLiteral("Agradeciéndoles su colaboración,"), QString(), QStringLiteral("Atentamente,")}
                       .join(kCRLF);
        // The kind must match the TipoDocumento stored in EMAILFMT letter for letter, for example
        // "Cesta Agente Aceptada" for the role "Agente".
        t.tipoFormato = QStringLiteral("Cesta ") + Papel + QStringLiteral(" Aceptada");
    } else if (Estado == QLatin1String("Rechazado")) {
        t.asunto = QStringLiteral("Rechazo de su $TipoDocumento$ N.$NumeroDocumento$ ");
        // A customer is told only of commercial reasons; an agent or account manager is told that
        // the order breaks the sales conditions and is asked to have it changed.
        if (Papel == QLatin1String("Cliente"))
            t.saludo = QStringList{estimado, QString(),
                                   QStringLiteral("Le comunicamos que su $TipoDocumento$ N.$NumeroDocumento$ ha sido rechazado por motivos Comerciales"),
                                   QString(), QStringLiteral("Atentamente,")}
                           .join(kCRLF);
        else
            t.saludo = QStringList{estimado, QString(),
                                   QStringLiteral("Le comunicamos que su $TipoDocumento$ N.$NumeroDocumento$ ha sido rechazado por no "
                                                  "corresponderse con las Condiciones de Venta establecidas para dicho Cliente."),
                                   QString(), QStringLiteral("Rogamos proceda a gestionar la oportuna modificación a la mayor brevedad posible."),
                                   QString(), QStringLiteral("Atentamente,")}
                           .join(kCRLF);
        t.tipoFormato = QStringLiteral("Cesta ") + Papel + QStringLiteral(" Rechazada");
    }
    return t;
}

} // namespace

// Settles the recipients first, then the wording, and for an acceptance the PDF, before handing
// everything to the mail service. Any question to the user comes before the progress window opens.
// Leaving early sends no mail; when there is no recipient the user is told so.
void TMDPedidos::EnviarContestacionPedidoWebPorEMail(int NumeroRegistro, const QString &Estado)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GetCfgCorreoElectronico"));
    const QString numero = QString::number(NumeroRegistro);
    // Shared by the two exits that find no recipient.
    const QString sinEnvio = QStringLiteral("No se enviará confirmación/rechazo del Pedido Web (Cesta) N.") + numero
                             + QStringLiteral(" por correo electrónico.");
    // 1.
    QString web = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Origen, CodigoAgente, CodigoContactoAgente, CodigoCliente, Fecha, CodigoResponsableCuenta, "
                       "CodigoContactoResponsable FROM PEDIWEB   WHERE NumeroRegistro = ")
            + numero,
        QStringLiteral("Database"), QStringLiteral("FormatoINI"));
    // One row: its name=value pairs joined by "·".
    web = web.startsWith(QLatin1String("Error")) ? QString() : web.section(kCRLF, 0, 0).replace(QChar(0xB7), kCRLF);
    // If the web order could not be read, web is empty and the customer code becomes 0.
    const int cliente = ObtenerValorParametro(QStringLiteral("CodigoCliente"), web).toInt();
    const QString fecha = ObtenerValorParametro(QStringLiteral("Fecha"), web);
    // 2.
    const Destino d = DestinoDe(web);
    // 3. No recipient at all: nothing is sent.
    QString destinatarios;
    // With a main address the copies are simply appended, so main recipient and copies travel in
    // one ";" list.
    if (!d.principal.isEmpty()) {
        destinatarios = d.copia.isEmpty() ? d.principal : d.principal + u';' + d.copia;
    } else {
        QString respuesta;
        // The user is asked for the main address only when there is at least a copy to send. With
        // neither, respuesta stays empty and the method ends with the notice.
        if (!d.copia.isEmpty())
            PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de Correo Electrónico del ") + d.papel + u':', respuesta);
        if (respuesta.trimmed().isEmpty()) {
            MensajeInformacionSegunSilencio(sinEnvio);
            return;
        }
        // The typed address goes first, where the main one would have been.
        destinatarios = respuesta.trimmed() + u';' + d.copia;
    }
    // 4.
    while (destinatarios.endsWith(u';')) destinatarios.chop(1);
    while (destinatarios.startsWith(u';')) destinatarios.remove(0, 1);
    const QString configuracion = ModuloDatos->GetCfgCorreoElectronico(CodigoUsuarioActual, QString());
    // Catches a list that held nothing but separators: ";;" is emptied by the trimming above.
    if (destinatarios.isEmpty()) {
        MensajeInformacionSegunSilencio(sinEnvio);
        return;
    }
    // 5.
    Progreso progreso(QStringLiteral("Enviando correo electrónico..."));
    // The format selects which stored row is looked up in EMAILFMT: the HTML one when the
    // configuration names Outlook as the client, the plain text one otherwise.
    const QString formato = configuracion.contains(QLatin1String("ClienteSMTP=Outlook")) ? QStringLiteral("HTML") : QStringLiteral("Texto");
    // The file name's default prefix, giving for example "Pedido_1234.pdf"; a stored format may
    // replace it.
    QString prefijo = QStringLiteral("Pedido");
    // 6.
    const Texto t = d.origenConocido ? TextoDe(Estado, d.papel) : Texto{};
    // The built-in wording is the starting point, and the stored format below overrides it piece
    // by piece.
    QString asunto = t.asunto;
    QString texto = t.saludo;
    if (!t.tipoFormato.isEmpty()) {
        auto formatos = std::make_unique<TKRMQuery>(nullptr);
        // When several rows match, the one with the lowest Codigo is taken.
        formatos->SetSQLText(QStringLiteral("SELECT TOP 1 Asunto, Cuerpo, PrefijoDocumento  FROM EMAILFMT   WHERE TipoDocumento= ")
                             + Entrecomillar(t.tipoFormato) + QStringLiteral("  AND Modo= ") + Entrecomillar(QStringLiteral("Normal"))
                             + QStringLiteral("  AND Formato= ") + Entrecomillar(formato) + QStringLiteral(" ORDER BY Codigo"));
        // If the query cannot be opened or finds no row, the built-in subject, body and prefix
        // stay as they are.
        if (TModuloDatos::EjecutarQuery(formatos.get(), QStringLiteral("Open,Silencio")) && !formatos->Eof()) {
            const QString a = TextoCampo(formatos.get(), QStringLiteral("Asunto"));
            const QString c = TextoCampo(formatos.get(), QStringLiteral("Cuerpo"));
            const QString p = TextoCampo(formatos.get(), QStringLiteral("PrefijoDocumento"));
            // Each column is taken on its own, so a row with only a subject keeps the built-in
            // body.
            if (!a.isEmpty()) asunto = a;
            if (!c.isEmpty()) texto = c;
            // The stored prefix names a file of the temporary folder: nothing in it leaves
            // that folder or matches other files.
            if (!p.isEmpty()) {
                prefijo = p;
                // Each character other than a letter, digit, "_" or "-" becomes "_": "Ped/2 A"
                // turns into "Ped_2_A". Dots and path separators are replaced as well.
                for (QChar &ch : prefijo)
                    if (!ch.isLetterOrNumber() && ch != u'_' && ch != u'-') ch = u'_';
            }
        }
    }
    // The company signature is added only where there is some wording; with an unknown origin or
    // state, the body stays empty.
    if (!texto.isEmpty() || !asunto.isEmpty())
        texto += kCRLF + kCRLF + NombreEmpresaActual + kCRLF + QStringLiteral("Departamento Comercial");
    // Added before the placeholders are filled, so marks inside the default signature are replaced
    // too.
    asunto += ModuloDatos->GetFirmaAsuntoEMailPorDefecto();
    // 7.
    for (QString *s : {&asunto, &texto}) {
        // Done after the stored format has been applied, so stored subjects and bodies can use the
        // same marks as the built-in ones.
        s->replace(QStringLiteral("$NumeroDocumento$"), numero);
        s->replace(QStringLiteral("$FechaDocumento$"), fecha);
        s->replace(QStringLiteral("$TipoDocumento$"), QStringLiteral("Pedido Web (Cesta)"));
        s->replace(QStringLiteral("$PersonaContacto$"), d.persona);
        s->replace(QStringLiteral("$EmpresaCliente$"), d.empresa);
    }
    // Checked before the PDF is made, so that no order is listed when there is no service to send
    // it.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.EnviarEMail"));
    // 8. An acceptance carries the customer order made from the web order.
    if (Estado == QLatin1String("Aceptado")) {
        // The customer order is looked for first by its link to the web order. Failing that, it is
        // the customer's order whose SuPedido carries the web number.
        QString pedido = Primera(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO WHERE NumeroRegistroWeb = ") + Entrecomillar(numero));
        if (pedido.isEmpty())
            pedido = Primera(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO WHERE CodigoCliente = ") + QString::number(cliente)
                             + QStringLiteral(" AND SuPedido = ") + Entrecomillar(numero));
        // An empty or non-numeric result leaves esNumero false, and the acceptance then goes out
        // at the end without an attachment.
        bool esNumero = false;
        const int numeroPedido = pedido.toInt(&esNumero);
        if (esNumero) {
            progreso.Mensaje(QStringLiteral("Generando fichero pdf..."));
            const QString archivo = generuti::UnirRuta(CarpetaTemporal, prefijo + u'_' + QString::number(numeroPedido) + QStringLiteral(".pdf"));
            progreso.Mensaje(QStringLiteral("Imprimiendo Pedido en formato PDF..."));
            // The listing reads these global presets, so they must be set right before it. The
            // customer is the web order's.
            PresetsPedido(numeroPedido, cliente);
            // If the PDF is refused or not written, the method ends here and the acceptance is not
            // mailed. This differs from an order that was not found, which still gets a mail
            // without attachment.
            if (!ListarPedidoEnPDF(archivo)) return;
            progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
            // The file goes whatever the sending's outcome.
            struct Borrar
            {
                // A reference to the local above is enough: borrar is declared after archivo in
                // the same block, so it is destroyed first.
                const QString &archivo;
                // Runs on the return below and also if the sending throws. The mail call must
                // therefore be finished with the file when it comes back.
                ~Borrar() { BorrarArchivoConReintentos(archivo); }
            } borrar{archivo};
            fGENEINIC->EnviarEMail(configuracion, destinatarios, asunto, texto, archivo, QString(), QString());
            return;
        }
    }
    // 9.
    fGENEINIC->EnviarEMail(configuracion, destinatarios, asunto, texto, QString(), QString(), QString());
}
