// TMDOdette: NexMart orders, text files of ";"-separated records (HDR header, POS positions
// with their further records, FOT footer), read by the configuration's instructions into the
// delivery-schedule store as firm orders with prices, discounts and descriptions; and the
// header preview of such a file. A position is stored once, when its last record has been
// read whole, and only with its delivery date.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODUMensajesLeidos.h"
#include "edi/ODETMODX.h"
#include "edi/lectura/RegistrosNexMart.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/Almamodu.h"

#include <optional>

namespace {

// Shared by the import and the preview. It shows the reason itself when the file cannot be read
// and returns false with Instrucciones untouched, so the callers must not go on with them.
bool LeerNexMart(const QString &CodigoConfiguracionEDI, const QString &Fichero, QStringList &Lineas,
                 QList<TInstruccionNexMart> &Instrucciones)
{
    QString motivo;
    if (!TMDOdette::LeerLineasMensaje(Fichero, Lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return false;
    }
    Instrucciones = InstruccionesNexMart(TMDOdette::MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ")
                                                            + Entrecomillar(CodigoConfiguracionEDI)));
    return true;
}

} // namespace

// Works in two phases. The loop reads and checks the values and queues one write for each
// position; Grabar then chooses the numbers and runs the queue in a unit of work. A refusal during
// the loop therefore has nothing to undo.
QString TMDOdette::ImportarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                         const QString &CodigoCliente)
{
    // An extension that implements the method replaces it whole, progress window included.
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeNexMart")))
        return MDOdetteExt->ImportarMensajeNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    const QString titulo = QStringLiteral("Importendo Mensaje EDIFACT");
    MostrarProgreso(QStringLiteral("ON"), titulo, QStringLiteral("Generando..."), QString());
    // Closes the progress window on whichever way out is taken, exceptions included. It refers to
    // titulo, which is declared earlier and so outlives it.
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{titulo};
    QStringList lineas;
    QList<TInstruccionNexMart> instrucciones;
    const QString avisoVacio = QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0 y Fecha Entrega = 0)!");
    if (!LeerNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, lineas, instrucciones)) {
        // After a failed reading the user gets two messages: the reason, shown by LeerNexMart, and
        // this one.
        MensajeSegunSilencio(avisoVacio);
        return QString();
    }
    TMensajesLeidosEDI mensajes(*this);
    // These outlive a single record because a position is spread over several: its POS record may
    // give the quantity and a later one the delivery date. Header values stay in force for the
    // positions that follow.
    QString fechaMensaje, formato, suPedido, punto, puntoCentral, articulo, alternativo, ean, descripcion;
    double cantidad = 0, precio = 0, dto1 = 0, dto2 = 0, dto3 = 0;
    TDateTime fechaEntrega = 0;
    // The whole file is read, and every value it carries, before anything of it is written.
    try {
        // Whether a value of the current position has been read.
        bool posicion = false;
        const QList<TRegistroNexMart> registros = RegistrosNexMart(lineas);
        for (qsizetype r = 0; r < registros.size(); ++r) {
            const TRegistroNexMart &registro = registros[r];
            // Refusals quote the first 80 characters of the record, enough to find it without
            // filling the message.
            const QString donde = QStringLiteral("registro ") + registro.Texto.left(80);
            // A value that does not read throws, which leaves both loops at once and refuses the
            // whole file. The text names the field, the value, the record and the message being
            // read.
            const auto numero = [&](const TInstruccionNexMart &i, const QString &v) {
                const std::optional<double> n = NumeroEDI(v);
                if (!n) throw RechazoNumeroEDI(i.Campo, v, donde, mensajes.Actual());
                return *n;
            };
            const auto fecha = [&](const TInstruccionNexMart &i, const QString &v) {
                const std::optional<TDateTime> f = FechaEDI(v);
                if (!f) throw RechazoFechaEDI(i.Campo, v, donde, mensajes.Actual());
                return *f;
            };
            // The instructions are tried in their configured order on every record. Where one
            // record gives both, NumeroMensaje must come before FechaMensaje, because opening a
            // message clears the date.
            for (const TInstruccionNexMart &i : instrucciones) {
                const QString v = ValorNexMart(registro.Texto, i);
                // An empty value changes nothing, so what an earlier record of the same position
                // supplied is kept.
                if (v.isEmpty()) continue;
                if (i.Seccion == QLatin1String("CABECERA")) {
                    if (i.Campo == QLatin1String("NumeroMensaje")) {
                        // Checked before the message is opened, hence the empty message number in
                        // the refusal: the one being read is not yet a message of the file.
                        ComprobarAnchoEDI(i.Campo, v, kAnchoNumeroMensajeEDI, donde, QString());
                        mensajes.Mensaje(v);
                        // Without this a second message lacking its own date would silently take
                        // the first one's; cleared, its positions are refused.
                        fechaMensaje.clear();
                    } else if (i.Campo == QLatin1String("FechaMensaje")) {
                        const TDateTime f = fecha(i, v);
                        // A date read as 0 becomes an empty text, which the check before storing
                        // treats as no message date.
                        fechaMensaje = f == 0 ? QString() : DateToStr(f);
                    } else if (i.Campo == QLatin1String("FechaEntrega")) {
                        // Read only so that an unreadable header date refuses the file. The result
                        // is discarded: a position takes its delivery date from its own records.
                        fecha(i, v);
                    } else if (i.Campo == QLatin1String("FormatoMensaje")) {
                        formato = v;
                    } else if (i.Campo == QLatin1String("SuPedido")) {
                        // Checked while reading, so that a text that is too long refuses the file
                        // before any write has begun.
                        ComprobarAnchoEDI(i.Campo, v, kAnchoSuPedidoEDI, donde, mensajes.Actual());
                        suPedido = v;
                    } else if (i.Campo == QLatin1String("PuntoDescarga")) {
                        punto = v;
                    } else if (i.Campo == QLatin1String("PuntoDescargaCentral")) {
                        puntoCentral = v;
                    }
                    // Skips the marking at the end of the loop: a header value alone must not make
                    // a record count as a position.
                    continue;
                }
                if (i.Seccion != QLatin1String("LINEAS")) continue;
                if (i.Campo == QLatin1String("CodigoArticulo")) {
                    articulo = v;
                } else if (i.Campo == QLatin1String("CodigoAlternativo")) {
                    ComprobarAnchoEDI(i.Campo, v, kAnchoCodigoAlternativoEDI, donde, mensajes.Actual());
                    alternativo = v;
                } else if (i.Campo == QLatin1String("CodigoEAN")) {
                    ean = v;
                } else if (i.Campo == QLatin1String("DescripcionAmpliada")) {
                    descripcion = v;
                } else if (i.Campo == QLatin1String("Cantidad")) {
                    // Quantity, price and discounts are converted here and not when stored, so
                    // that a bad number in the last position still stops the first from being
                    // written.
                    cantidad = numero(i, v);
                } else if (i.Campo == QLatin1String("Precio")) {
                    precio = numero(i, v);
                } else if (i.Campo == QLatin1String("Descuento1")) {
                    dto1 = numero(i, v);
                } else if (i.Campo == QLatin1String("Descuento2")) {
                    dto2 = numero(i, v);
                } else if (i.Campo == QLatin1String("Descuento3")) {
                    dto3 = numero(i, v);
                } else if (i.Campo == QLatin1String("FechaEntrega")) {
                    fechaEntrega = fecha(i, v);
                }
                // Any value of the LINEAS section marks the position as begun, including one whose
                // field none of the branches above takes.
                posicion = true;
            }
            // The position's last record: the file's last, or the one before a position or the footer.
            const bool ultimo = r + 1 == registros.size() || registros[r + 1].Texto.startsWith(QLatin1String("POS"))
                                || registros[r + 1].Texto.startsWith(QLatin1String("FOT"));
            // A position is stored once, after every instruction of its last record.
            if (!ultimo || !posicion) continue;
            // For the records POS, a further record, POS, FOT, positions are stored after the
            // second and the third. FOT is the last record as well, but unless it carries a LINEAS
            // value this flag is false by then and nothing is stored twice.
            posicion = false;
            if (!mensajes.HayMensaje()) continue;
            // Tested with the first complete position, since the date may come in any header
            // record before it. One undated message refuses the whole file, the dated ones
            // included.
            if (fechaMensaje.isEmpty())
                throw TRechazoFicheroEDI{QStringLiteral("el mensaje ") + mensajes.Actual()
                                         + QStringLiteral(" tiene posiciones antes de su fecha de mensaje.")};
            // Zero stands for no date: it is the value fechaEntrega is given at the start and
            // after each stored position.
            if (fechaEntrega == 0)
                throw TRechazoFicheroEDI{QStringLiteral("la posición del ") + donde + QStringLiteral(" del mensaje ")
                                         + mensajes.Actual() + QStringLiteral(" no tiene fecha de entrega.")};
            // The central unloading point serves only when the header gave no specific one,
            // whichever of the two was read first.
            if (punto.isEmpty()) punto = puntoCentral;
            // Captured by copy because the step runs inside Grabar, after the loop has ended: by
            // reference, every queued line would carry the values left by the last position.
            // Numero is the number finally chosen, which may differ from the file's.
            mensajes.Escribir([=, this](const QString &Numero) {
                MostrarProgreso(QString(), QString(),
                                QStringLiteral("Grabando linea de mensaje ") + Numero + QStringLiteral(" - ") + alternativo
                                    + QStringLiteral(" - ") + ean + QStringLiteral(" - ") + FloatToStr(cantidad)
                                    + QStringLiteral(" - ")
                                    + ConvertirVariantEnTexto(Variant::fromDateTime(fechaEntrega), QStringLiteral("Desentrecomillar")),
                                QString());
                GrabarLineaDELINSNexMart(NombreFicheroMensaje, Numero, CodigoCliente, fechaMensaje, formato, punto, suPedido,
                                         articulo, alternativo, ean, cantidad, precio, dto1, dto2, dto3, fechaEntrega,
                                         descripcion);
            });
            // Cleared only once the step holds its copies. A next position without a delivery date
            // thus reaches the check with 0 and is refused, instead of inheriting this one's date.
            alternativo.clear();
            ean.clear();
            cantidad = 0;
            precio = 0;
            fechaEntrega = 0;
            descripcion.clear();
            // Without this mark Grabar would take the message for one without lines and refuse the
            // file or report it empty.
            mensajes.FijarResultado();
        }
    } catch (const TRechazoFicheroEDI &r) {
        // The queued steps are simply discarded with the local object; none of them has run.
        MostrarRechazoFicheroEDI(r);
        return QString();
    }
    // Outside the try because Grabar shows its own refusals and returns an empty text after them.
    return mensajes.Grabar(avisoVacio);
}

// Stores one line, creating the message's header first when needed. The import calls it from a
// queued step inside the unit of work, so its warnings are collected there and shown once the unit
// has ended.
void TMDOdette::GrabarLineaDELINSNexMart(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                                         const QString &CodigoCliente, const QString &FechaMensaje,
                                         const QString &FormatoMensaje, const QString &PuntoDescarga, const QString &SuPedido,
                                         const QString &CodigoArticulo, const QString &CodigoAlternativo,
                                         const QString &CodigoEAN, double Cantidad, double Precio, double Dto1, double Dto2,
                                         double Dto3, TDateTime FechaEntrega, const QString &DescripcionAmpliada)
{
    if (MetodoExtImplementado(QStringLiteral("GrabarLineaDELINSNexMart"))) {
        MDOdetteExt->GrabarLineaDELINSNexMart(NombreFicheroMensaje, NumeroMensaje, CodigoCliente, FechaMensaje, FormatoMensaje,
                                              PuntoDescarga, SuPedido, CodigoArticulo, CodigoAlternativo, CodigoEAN, Cantidad,
                                              Precio, Dto1, Dto2, Dto3, FechaEntrega, DescripcionAmpliada);
        return;
    }
    const QString numero = Entrecomillar(NumeroMensaje);
    // The first line of a message finds no header and creates it as a firm order; the second finds
    // a count of 1 and goes straight to its line.
    if (PrimerValorEDI(QStringLiteral("SELECT COUNT(*) FROM DELINS WHERE NumeroMensaje = ") + numero).toInt() == 0)
        GrabarCabeceraDELINS(NumeroMensaje, CodigoCliente, FechaMensaje, QStringLiteral("Pedido Cerrado"));
    // Lines are numbered from 1 within the message. With none stored the maximum is null, the
    // conversion falls back to 0 and the line is 1; with three stored it is 4.
    const int linea =
        StrToIntDef(PrimerValorEDI(QStringLiteral("SELECT MAX(Linea) FROM LDELINS WITH(NOLOCK) WHERE NumeroMensaje = ") + numero), 0) + 1;
    // A code that is not a number raises EConvertError, which the unit of work catches to undo the
    // whole file and show the text.
    const int cliente = StrToInt(CodigoCliente);
    QString articulo, alternativo = CodigoAlternativo;
    bool resuelto = false;
    // The codes are tried from EAN to alternative to article code, and the first one the customer
    // is known by wins. With an empty EAN and a known alternative code, the article code is not
    // even looked up.
    for (const QString &codigo : {CodigoEAN, CodigoAlternativo, CodigoArticulo}) {
        if (codigo.isEmpty() || cliente == 0 || !MDAlmacen) continue;
        if (MDAlmacen->ExisteCodigoClienteArticulo(cliente, codigo, articulo)) {
            resuelto = true;
            break;
        }
    }
    // When the file gave no alternative code, it is taken from the customer's specification of the
    // article found. A code that came in the file is kept as it is.
    if (resuelto && alternativo.isEmpty()) {
        const Variant e = MDAlmacen->MirarEspecificacionCliente(cliente, articulo, QStringLiteral("CodigoAlternativo"));
        if (e.isArray() && e.count() > 0) alternativo = e[0].toString();
    }
    // An unresolved article does not stop the line: it is stored with an empty article code and a
    // warning. The clearing makes sure nothing a failed lookup left in the variable is stored.
    if (!resuelto) {
        articulo.clear();
        MensajeSegunSilencio(QStringLiteral("No existe el código artículo ") + CodigoArticulo + QStringLiteral(" ó el código EAN ")
                             + CodigoEAN + QStringLiteral(" ó el código alternativo ") + CodigoAlternativo
                             + QStringLiteral(" en el cliente ") + CodigoCliente);
    }
    const auto real = [](double v) { return ConvertirVariantEnTexto(Variant(v), QStringLiteral("Desentrecomillar")); };
    // The row is collected as name and value pairs, all as text, and inserted in one go by
    // InsertarDelins.
    TFilaInsercion fila(QStringLiteral("LDELINS"));
    const auto campo = [&](const QString &n, const QString &v) { fila.Par(n, v); };
    campo(QStringLiteral("NumeroMensaje"), NumeroMensaje);
    campo(QStringLiteral("Linea"), QString::number(linea));
    // The shipping address is not in the file; it is looked up from the customer and the unloading
    // point chosen by the import.
    campo(QStringLiteral("CodigoDireccionEnvio"), DireccionEnvioPuntoDescarga(CodigoCliente, PuntoDescarga));
    campo(QStringLiteral("SuPedido"), SuPedido);
    campo(QStringLiteral("CodigoAlternativo"), alternativo);
    campo(QStringLiteral("CodigoArticulo"), articulo);
    campo(QStringLiteral("FechaEntrega"), ConvertirVariantEnTexto(Variant::fromDateTime(FechaEntrega), QStringLiteral("Desentrecomillar")));
    campo(QStringLiteral("Cantidad"), real(Cantidad));
    campo(QStringLiteral("Precio"), real(Precio));
    campo(QStringLiteral("Dto1"), real(Dto1));
    campo(QStringLiteral("Dto2"), real(Dto2));
    campo(QStringLiteral("Dto3"), real(Dto3));
    // Only the first 40 characters of the description are kept; a longer one is cut and does not
    // refuse the file.
    campo(QStringLiteral("Observaciones"), DescripcionAmpliada.left(40));
    // A failed insert is reported but not thrown. Whether the file is undone depends on
    // ErrorEnTransaccion, which the unit of work tests as soon as this step returns.
    if (!InsertarDelins(fila))
        MensajeSegunSilencio(QStringLiteral("Error grabando la linea ") + QString::number(linea) + QStringLiteral(" del mensaje ")
                             + NumeroMensaje);
}

// Reads the same records and instructions as the import but only the header section, and writes
// nothing to the store. The results leave through the reference parameters.
void TMDOdette::MostrarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                      QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                                      QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    if (MetodoExtImplementado(QStringLiteral("MostrarMensajeNexMart"))) {
        MDOdetteExt->MostrarMensajeNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje,
                                           FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
        return;
    }
    QStringList lineas, numeros, fechas;
    QList<TInstruccionNexMart> instrucciones;
    QString punto, puntoCentral;
    // When the file cannot be read the parameters keep whatever the caller had in them; the reason
    // has already been shown.
    if (!LeerNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, lineas, instrucciones)) return;
    for (const TRegistroNexMart &registro : RegistrosNexMart(lineas)) {
        for (const TInstruccionNexMart &i : instrucciones) {
            // Tested before the value is located, so the positions' instructions cost nothing here
            // and cannot affect the preview.
            if (i.Seccion != QLatin1String("CABECERA")) continue;
            const QString v = ValorNexMart(registro.Texto, i);
            if (v.isEmpty()) continue;
            // A file may hold several messages, so numbers and dates are gathered in lists.
            // Format, supplier and unloading points are single values, and the last one read
            // stays.
            if (i.Campo == QLatin1String("NumeroMensaje")) numeros << v;
            else if (i.Campo == QLatin1String("FechaMensaje")) fechas << DateToStr(FechaMensajeEDI(v));
            else if (i.Campo == QLatin1String("FormatoMensaje")) FormatoMensaje = v;
            else if (i.Campo == QLatin1String("SuProveedor")) SuProveedorMensaje = v;
            else if (i.Campo == QLatin1String("PuntoDescarga")) punto = v;
            else if (i.Campo == QLatin1String("PuntoDescargaCentral")) puntoCentral = v;
        }
    }
    // The same preference as in the import, so that the preview looks for the customer with the
    // unloading point the lines will be stored under.
    if (punto.isEmpty()) punto = puntoCentral;
    // The customer is sought by the unloading point alone, the first argument being empty. The
    // supplier code read from the file serves only for the caller and the warning below.
    CodigoCliente = GetCodigoClienteEDI(QString(), punto);
    if (!CodigoCliente.isEmpty())
        NombreCliente = PrimerValorEDI(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ") + Entrecomillar(CodigoCliente));
    else
        MensajeSegunSilencio(QStringLiteral("Imposible localizar el cliente con el codigo de proveedor ") + SuProveedorMensaje
                             + QStringLiteral(" y con el punto de descarga ") + punto);
    // One entry to a line: two messages give two numbers separated by CR LF, the separator the
    // import's result also uses.
    NumerosMensaje = numeros.join(QStringLiteral("\r\n"));
    FechasMensaje = fechas.join(QStringLiteral("\r\n"));
}
