// TfOPROOFER: the import of request lines ("Importar Solicitud de Oferta"). The buyer chooses
// pending request lines in TfOPROISOL; they become lines of a new offer made from the request
// (numbered as a typed offer, by series when offers use them) or of the offer on screen, each
// with the price and discounts of the supplier's quantity range, and each request line takes
// the state chosen for it. Nothing is created when the import stops before the offer.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROISOL.h"
#include "offers/Opromodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

#include <memory>

namespace {

const QString kDatabaseImportacion = QStringLiteral("Database");

// The first row of a silent statement; empty on failure.
QString PrimeraFilaImportacion(const QString &sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, kDatabaseImportacion, QStringLiteral("Silenciosa"));
    // A failed statement and one without rows both end as an empty text, so callers cannot tell
    // them apart.
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

// Runs `alSalir` when the scope ends, however it ends.
class AlSalir
{
public:
    // The destructor does the work, so an early return or an exception also triggers it. Copying
    // is forbidden because a copy would run the action a second time. Whatever the action captures
    // by reference must be declared before this object, to outlive it.
    explicit AlSalir(std::function<void()> f) : m_f(std::move(f)) {}
    ~AlSalir() { m_f(); }
    AlSalir(const AlSalir &) = delete;
    AlSalir &operator=(const AlSalir &) = delete;

private:
    std::function<void()> m_f;
};

// A prompted date: the answer must read as a date (an empty validity date is allowed when
// `vacia`). False when refused.
bool PedirFecha(const QString &pregunta, const QString &nombre, QString respuesta, bool vacia, Variant &fecha)
{
    // The text passed in is the proposed answer and is replaced by what the user enters. It is a
    // copy, so the caller's value does not change.
    PreguntaSegunSilencio(pregunta, respuesta);
    respuesta = respuesta.trimmed();
    if (vacia && respuesta.isEmpty()) {
        // Null means "no date given"; the import then clears FechaValidez instead of storing a
        // zero date.
        fecha = Variant::null();
        return true;
    }
    if (!ValidarFecha(respuesta, nombre)) return false;
    TDateTime valor = 0;
    // The result is not looked at because ValidarFecha has already accepted the same text.
    TryStrToDate(respuesta, valor);
    fecha = Variant::fromDateTime(valor);
    return true;
}

} // namespace

bool TfOPROOFER::NumeroOfertaImportacion(int &Numero)
{
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.NuevoNumeroOferta"));
    // Cleared before anything is asked, so numbering without series, or a refused series, does not
    // leave the payment or VAT modality of an earlier offer behind.
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    m_documentoSerie = 0;
    if (!NumeracionPorSeries()) {
        Numero = MDOfProveedor->NuevoNumeroOferta(0);
        return true;
    }
    // The first series found is only the proposal; the user may type another.
    QString serieTexto = ObtenerElemento(0, PrimeraFilaImportacion(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")), QStringLiteral("|"));
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), serieTexto);
    // Only a whole number names a series; anything else is series 0.
    const int serie = serieTexto.trimmed().toInt();
    const int numero = MDOfProveedor->NuevoNumeroOferta(serie);
    const QString fila = PrimeraFilaImportacion(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                     + QString::number(serie));
    // Both the series row and the number are needed. If either is missing the user is told, and
    // Numero keeps the caller's value.
    if (fila.isEmpty() || numero == -1) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
        return false;
    }
    // The remembered values are filled only once the series is accepted. A row "2|15|N" gives
    // payment 15 and modality "N".
    FormaPagoSerie = ObtenerElemento(1, fila, QStringLiteral("|")).trimmed().toInt();
    ModalidadIVASerie = ObtenerElemento(2, fila, QStringLiteral("|"));
    Numero = numero;
    return true;
}

void TfOPROOFER::pbImportar_SolicitudClick(QObject *)
{
    // The three modules are checked before the first question, so the import cannot stop for lack
    // of one halfway through an offer.
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.NuevoNumeroOferta"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    // With a filter on, a newly added offer that does not meet it could drop out of view, while
    // the lines are added under the offer on which Table1 stands.
    if (TModuloDatos::TieneFiltros(Table1)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    // Needed here as well, because NumeroOfertaImportacion runs only for a new offer and lines
    // added to the one on screen must not take old series values.
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    m_documentoSerie = 0;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea crear una nueva Oferta?"), QStringLiteral("NO"), respuesta);
    const bool nueva = respuesta == QLatin1String("SI");
    int numeroOferta = 0;
    if (nueva && !NumeroOfertaImportacion(numeroOferta)) return;

    const bool hayOferta = Table1->Active() && !Table1->IsEmpty();
    const int proveedorOferta = hayOferta ? Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() : 0;
    // Set before the dialog is created; it is the supplier of the offer on screen, or 0 when there
    // is none.
    CodigoProveedorImportacion = proveedorOferta;
    // The dialog must live until the end of the method, because elegidas points to a table inside
    // it and is read again in both loops below.
    auto dialogo = std::make_unique<TfOPROISOL>(this);
    if (!dialogo->ImportacionSolicitudes() || dialogo->LTemporal->IsEmpty()) return;
    TKRMTable *elegidas = dialogo->LTemporal;

    Variant recepcion, validez;
    // Reception proposes today and may not be left empty; validity may. Refusing either date ends
    // the import before a record has been touched.
    if (!PedirFecha(QStringLiteral("Introduzca la Fecha de Recepción:"), QStringLiteral("Fecha de Recepción"), DateToStr(Date()),
                    false, recepcion))
        return;
    if (!PedirFecha(QStringLiteral("Introduzca la Fecha de Validez:"), QStringLiteral("Fecha de Validez"), QString(), true,
                    validez))
        return;

    // The first chosen line decides which request supplies the new header, the deadline and the
    // supplier to compare. The other chosen rows contribute lines.
    elegidas->First();
    const int primeraSolicitud = elegidas->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
    const Variant solicitud = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("SOLICTD"), QString::number(primeraSolicitud),
        QStringLiteral("FechaLimite;CodigoProveedor;NuestraReferencia;CodigoTransporte;TipoPortes;CodigoFPago;"
                       "CodigoDireccionRecepcion;Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais"));
    // 0 means that no deadline could be read, and the check is skipped. Dates compare as day
    // numbers: with a limit of 45000, reception on 45001 is late and on 45000 is in time.
    const double limite = solicitud.isArray() ? FechaLeida(solicitud[0]) : 0;
    if (limite != 0 && recepcion.toDouble() > limite) {
        MensajeSegunSilencio(QStringLiteral("¡Oferta recibida fuera de plazo!"));
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea cancelar su grabación?"), QStringLiteral("NO"), respuesta);
        // The question is whether to cancel, so "SI" stops the import and any other answer carries
        // on.
        if (respuesta == QLatin1String("SI")) return;
    }
    // Lines can join an existing offer only when the request's supplier matches its own; a new
    // offer takes the supplier from the request instead.
    if (!nueva && solicitud.isArray() && ConvertirVariantEnCadena(solicitud[1]).toInt() != proveedorOferta) {
        MensajeSegunSilencio(QStringLiteral("¡El Código de Proveedor debe ser igual al del registro existente!"));
        return;
    }

    // The footer and its totals stay out of the way while the offer is made.
    const bool zoomAnterior = pbZoom->isChecked();
    pbZoom->setChecked(true);
    CambiarZoom();
    EsImportacionSolicitudes = true;
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Importación de Solicitudes de Oferta"),
                                  QStringLiteral("Importando..."), QString());
    // Created once the screen has been changed, so every later exit puts it back. The import flag
    // is cleared before Table1 is refreshed, because Table1CalcFields does nothing while it is
    // set. The zoom button returns to its earlier position last.
    AlSalir final([&] {
        EsImportacionSolicitudes = false;
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        TModuloDatos::RefrescarTabla(Table1);
        pbZoom->setChecked(zoomAnterior);
        CambiarZoom();
    });

    if (nueva && solicitud.isArray()) {
        TModuloDatos::MensajeProgreso(QString(), QString(), QStringLiteral("Importando Solicitud ") + QString::number(primeraSolicitud),
                                      QString());
        Table1->Append();
        const auto campo = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
        campo("NumeroOferta")->SetAsInteger(numeroOferta);
        campo("Fecha")->SetValue(recepcion);
        if (validez.isNull()) campo("FechaValidez")->Clear();
        else campo("FechaValidez")->SetValue(validez);
        const int proveedor = ConvertirVariantEnCadena(solicitud[1]).toInt();
        campo("CodigoProveedor")->SetAsInteger(proveedor);
        AsignarValorLeido(campo("NuestraReferencia"), solicitud[2]);
        AsignarValorLeido(campo("CodigoTransporte"), solicitud[3]);
        AsignarValorLeido(campo("TipoPortes"), solicitud[4]);
        if (FormaPagoSerie != 0) campo("CodigoFPago")->SetAsInteger(FormaPagoSerie);
        else AsignarValorLeido(campo("CodigoFPago"), solicitud[5]);
        AsignarValorLeido(campo("CodigoDireccionRecepcion"), solicitud[6]);
        if (ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(proveedor), QString())) {
            // AsignarDatosProveedor reads the supplier code from this box and not from the field,
            // so the text must be set first. What it fills in replaces the transport, carriage and
            // payment copied above.
            EditCodigoProveedor->setText(QString::number(proveedor));
            AsignarDatosProveedor();
            // The request's own address stands over the supplier's.
            const char *direccion[] = {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"};
            // The address starts at index 7 of the request's answer: Nombre is 7 and Pais is 13.
            // Empty values are written too, so no part of the supplier's address stays mixed in.
            for (int i = 0; i < 7; ++i) campo(direccion[i])->SetAsString(ConvertirVariantEnCadena(solicitud[7 + i]));
            campo("CodigoDireccionRecepcion")->SetAsString(ConvertirVariantEnCadena(solicitud[6]));
        }
        GrabarDatos(Table1);
        // Back in browse state means the header was stored. Otherwise it is cancelled and the
        // import ends before adding lines, which would have no offer to belong to.
        if (Table1->State() != TDataSetState::dsBrowse) {
            Table1->Cancel();
            return;
        }
    }

    const auto cabecera = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
    for (elegidas->First(); !elegidas->Eof(); elegidas->Next()) {
        const int numero = elegidas->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
        const int linea = elegidas->FieldByName(QStringLiteral("Linea"))->AsInteger();
        const Variant origen = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("LSOLICTD"), QString::number(numero) + u';' + QString::number(linea),
            QStringLiteral("CodigoArticulo;Version;FechaEntrega;Descripcion;DescripcionAmpliada;UnidadMedida;Destino"));
        // A request line that cannot be read is passed over, and its state is not changed.
        if (!origen.isArray()) continue;
        TModuloDatos::MensajeProgreso(QString(), QString(),
                                      QStringLiteral("Importando Solicitud ") + QString::number(numero) + QStringLiteral(" Linea ")
                                          + QString::number(linea),
                                      QString());
        try {
            Table2->Append();
            const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
            const QString articulo = ConvertirVariantEnCadena(origen[0]);
            campo("CodigoArticulo")->SetAsString(articulo);
            AsignarValorLeido(campo("Version"), origen[1]);
            // 0 means no readable delivery date, and the field is then left as Append set it.
            if (const double entrega = FechaLeida(origen[2]); entrega != 0) campo("FechaEntrega")->SetAsDateTime(entrega);
            AsignarValorLeido(campo("Descripcion"), origen[3]);
            AsignarValorLeido(campo("DescripcionAmpliada"), origen[4]);
            const int proveedor = cabecera("CodigoProveedor")->AsInteger();
            campo("CodigoProveedor")->SetAsInteger(proveedor);
            // The quantity is the one in the chosen row, not the one stored in the request line.
            // It also selects the price range below.
            const double cantidad = elegidas->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            campo("Cantidad")->SetAsFloat(cantidad);
            if (MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra")))
                campo("Cantidad2")->SetAsFloat(MDAlmacen->ConvertirCantidad(cantidad, articulo, QStringLiteral("CompraAMedida")));
            AsignarValorLeido(campo("UnidadMedida"), origen[5]);
            campo("FechaOferta")->SetValue(cabecera("Fecha")->Value());
            campo("NuestraReferencia")->SetAsString(cabecera("NuestraReferencia")->AsString());
            AsignarValorLeido(campo("Destino"), origen[6]);
            // The range depends on supplier, article, offer date, quantity and exchange rate. Its
            // answer is read in the order price, then three discounts; a shorter answer leaves the
            // remaining fields as they are.
            const Variant rango = MDAlmacen->MirarEspecificacionRangoProveedor(
                proveedor, articulo, cabecera("Fecha")->AsDateTime(), cantidad, cabecera("Cambio")->AsFloat());
            if (rango.isArray()) {
                const char *precios[] = {"Precio", "Dto1", "Dto2", "Dto3"};
                for (int i = 0; i < 4 && i < rango.count(); ++i) AsignarValorLeido(campo(precios[i]), rango[i]);
            }
            // Must come after the prices, since it reads them back from the line's fields.
            campo("Importe")->SetAsFloat(MDAlmacen->CalculaImporteLinea(
                cantidad, campo("Precio")->AsFloat(), campo("Dto1")->AsFloat(), campo("Dto2")->AsFloat(),
                campo("Dto3")->AsFloat(), cabecera("CodigoMoneda")->AsInteger()));
            campo("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVACompra(proveedor, articulo, ModalidadIVASerie));
            campo("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoCompra(proveedor, articulo, ModalidadIVASerie));
            // Number and line link the offer line to its origin; Table1CalcFields follows
            // NumeroSolicitud to show the request's description.
            campo("NumeroSolicitud")->SetAsInteger(numero);
            campo("LineaSolicitud")->SetAsInteger(linea);
            Table2->Post();
        } catch (const std::exception &) {
            // The failed line has to be dropped before the next Append. An error while cancelling
            // is swallowed so that the remaining lines still get their turn.
            try {
                Table2->Cancel();
            } catch (const std::exception &) {
            }
            MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
            // Skips the update below, so a request line that did not enter the offer keeps its
            // former state.
            continue;
        }
        // Runs only after the offer line is posted. If this update fails the user is told, but the
        // offer line remains.
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("UPDATE LSOLICTD SET Estado = ")
                + Entrecomillar(elegidas->FieldByName(QStringLiteral("Estado"))->AsString())
                + QStringLiteral(" WHERE NumeroSolicitud = ") + QString::number(numero) + QStringLiteral(" AND Linea = ")
                + QString::number(linea),
            kDatabaseImportacion, QStringLiteral("Silenciosa"));
        if (r.startsWith(QLatin1String("Error")))
            MensajeSegunSilencio(QStringLiteral("¡ El estado de la solicitud no ha sido actualizado !"));
    }

    int anterior = 0;
    for (elegidas->First(); !elegidas->Eof(); elegidas->Next()) {
        const int numero = elegidas->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
        // Called when the number changes from one row to the next, after the line states are
        // written: rows 120, 120, 121 give two calls. Requests whose lines were passed over are
        // included.
        if (numero != anterior) MDOfProveedor->AsignaEstadoSolicitud(numero);
        anterior = numero;
    }
}
