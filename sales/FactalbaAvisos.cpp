// TfFACTALBA: the import of resolved service notices chosen in TfGSATIAVI into a new note or
// the note on screen. Each notice gives a description line from the service template and,
// as the service parameters ask, its labour (one total or one line per work report, with the
// expenses), its materials priced by the customer's conditions and the contract's spare-part
// discount, and its external work; the note is written by the invoicing data module from that
// description, each notice is related to it and its net weight set, all in one unit of work.
// Every notice chosen must be of the note's customer; a notice brought into a note already comes
// in again only when the user confirms it, and one another workstation brings into a note
// meanwhile (its relations are read again, locked, inside the unit of work) stops the import.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factmodu.h"
#include "sales/GSATIAVI.h"
#include "sales/PedimoduSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

namespace {

// Title of the progress window, shared by the messages that open it and those that update it
// during the import.
const QString kTituloImportacionAvisos = QStringLiteral("Importación de Avisos");

// Opens a query on the given SELECT and hands its ownership to the caller, placed on the first
// row. A query that cannot be opened gives a null pointer, so callers test the pointer before
// asking for Eof.
std::unique_ptr<TKRMQuery> ConsultaAvisos(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

// Reads a field as text and gives an empty text for a null query or a column the query lacks. This
// lets the caller pass a null customer record without a check at each field.
QString TextoAviso(const TKRMQuery *q, const char *Campo)
{
    const TField *f = q ? q->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// Numeric counterpart of TextoAviso: a null query, an absent column and a database NULL all count
// as 0. The discounts taken through a LEFT JOIN depend on it, since a notice without a contract
// brings NULL there and must price as no discount.
double NumeroAviso(const TKRMQuery *q, const char *Campo)
{
    const TField *f = q ? q->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A number as the note's description reads it: "." as decimal point, no thousands.
QString NumeroTexto(double Valor)
{
    // QString::number ignores the user's locale, so 1234.5 gives "1234.500000" on every
    // workstation.
    return QString::number(Valor, 'f', 6);
}

// A text as one value of the description: its line breaks as the description's "·".
QString ValorTexto(const QString &Valor)
{
    // The CRLF pair is replaced before the lone line feed, otherwise a carriage return would stay
    // behind in the value. "|" closes each item of a description line, so one inside a value would
    // cut it short: "A|B" followed by a line break and "C" becomes "A/B·C".
    return QString(Valor).replace(kCRLF, QStringLiteral("·")).replace(u'\n', QStringLiteral("·")).replace(u'|', u'/');
}

// Reads one column of the service parameters, trimmed so that it can be compared directly with
// "SI". The column name goes into the SQL as it is, so it must be a literal of the code and not
// text typed by a user.
QString ParametroServicio(const char *Campo)
{
    return almacen::PrimerValor(QStringLiteral("SELECT ") + QLatin1String(Campo) + QStringLiteral(" FROM PARAGSAT")).trimmed();
}

// Same reading for the manufacturing parameters, which hold the labour price and the rule for
// expenses.
QString ParametroFabricacion(const char *Campo)
{
    return almacen::PrimerValor(QStringLiteral("SELECT ") + QLatin1String(Campo) + QStringLiteral(" FROM PARAFABR")).trimmed();
}

// The lines of the note being described, counted from 1.
struct LineasAvisos
{
    // Contador is not reset between notices: the lines of all of them form one run, so the second
    // notice goes on from where the first one stopped.
    int Numero = 0, Contador = 1;
    // The description built so far, one CRLF-ended line per note line; it is handed over whole
    // once every notice has been gone through.
    QString Texto;
    // These must be filled in before the first priced line, because Valorada and Importe take the
    // taxes, commission and currency from them.
    int CodigoCliente = 0, CodigoAgente = 0, CodigoMoneda = 0;
    QString ModalidadIVA;

    // Writes one line and uses up one line number. With Numero 12 and Contador 1, a heading comes
    // out as "NumeroAlbaran=12|Linea=1|Descripcion=MANO DE OBRA|". Values are joined as received,
    // so callers must pass them through ValorTexto or NumeroTexto first.
    void Agregar(const QList<QPair<QString, QString>> &Items)
    {
        QString linea = QStringLiteral("NumeroAlbaran=") + QString::number(Numero) + QStringLiteral("|Linea=") + QString::number(Contador++) + u'|';
        for (const auto &[nombre, valor] : Items) linea += nombre + u'=' + valor + u'|';
        Texto += linea + kCRLF;
    }
    // A line of text only, without quantity, price or taxes. The parameter hides the member of the
    // same name here; the member grows inside Agregar.
    void Descripcion(const QString &Texto) { Agregar({{QStringLiteral("Descripcion"), ValorTexto(Texto)}}); }
    // A priced line with the customer's taxes and commission (on Comisionable of quantity).
    void Valorada(QList<QPair<QString, QString>> Items, double Comisionable)
    {
        // Items is a copy, so the taxes and commission are added after the caller's own items
        // without changing the caller's list. The commission is looked up with today's date, not
        // the notice's.
        Items << qMakePair(QStringLiteral("PorcentajeIVA"), NumeroTexto(MDAlmacen->PorcentajeIVAVenta(CodigoCliente, QString(), ModalidadIVA)))
              << qMakePair(QStringLiteral("PorcentajeRgo"), NumeroTexto(MDAlmacen->PorcentajeRgoVenta(CodigoCliente, QString(), ModalidadIVA)))
              << qMakePair(QStringLiteral("TipoComision"), ValorTexto(MDAlmacen->TipoComisionVenta(QString())))
              << qMakePair(QStringLiteral("Comision"),
                           NumeroTexto(MDAlmacen->ComisionVenta(CodigoCliente, CodigoAgente, QString(), Comisionable, Date())));
        Agregar(Items);
    }
    // The amount is worked out by the warehouse module with the customer's currency, so that every
    // line of the import follows the same calculation.
    double Importe(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3) const
    {
        return MDAlmacen->CalculaImporteLinea(Cantidad, Precio, Dto1, Dto2, Dto3, CodigoMoneda);
    }
};

// The description of a notice from the service template: its parts joined by "+", a part with
// a double quote the text between its first two, any other a field of the notice.
QString DescripcionPlantilla(const QString &Plantilla, const TKRMQuery *Aviso, const QString &DescripcionArticulo)
{
    // Every part is preceded by a space, so the result starts with one: the template
    // "Aviso:"+NumeroAviso, with its first part in quotes, gives " Aviso: 57" for notice 57. The
    // split comes before the quotes are looked at, so a "+" separates parts even between quotes.
    // Aviso must be a valid open query, as the date is read from it without a check.
    QString texto;
    for (const QString &parte : Plantilla.split(u'+')) {
        QString valor;
        if (parte.contains(u'"')) {
            // Section 1 is what lies between the first and the second quote; anything outside them
            // in the same part is dropped.
            valor = parte.section(u'"', 1, 1);
        } else {
            const QString campo = parte.trimmed();
            // DescripcionArticulo and DescripcionAviso are names of the template, not columns: the
            // first comes from the caller and the second from the notice's Descripcion. Other
            // columns are accepted only from the fixed list below, and an unlisted name leaves its
            // value empty. A new template field has to be added here.
            if (campo == QLatin1String("DescripcionArticulo")) valor = DescripcionArticulo;
            else if (campo == QLatin1String("DescripcionAviso")) valor = TextoAviso(Aviso, "Descripcion");
            else if (campo == QLatin1String("Fecha")) valor = Aviso->FieldByName(QStringLiteral("Fecha"))->DisplayText();
            else if (QStringList{"NumeroAviso", "CodigoArticulo", "Caracteristica1", "Caracteristica2", "Caracteristica3",
                                 "Caracteristica4", "Caracteristica5"}
                         .contains(campo))
                valor = TextoAviso(Aviso, campo.toLatin1().constData());
        }
        // An empty value still adds its space, so an unknown name or a blank field shows as a
        // wider gap in the text.
        texto += u' ' + valor;
    }
    return texto;
}

// The notes a notice is brought into (its RELACION rows "AVISO" to "ALBARAN"), read locked for
// the unit of work when one is open; Fallo tells that they could not be read.
QStringList NotasDelAviso(int Aviso, bool &Fallo)
{
    // Both keys are stored as text in RELACION, hence the quoted number. The method runs twice for
    // each notice: before the unit of work, to ask the user, and inside it, to find relations
    // added since.
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("SELECT ClaveTablaB FROM RELACION") + pedidos::BloqueoLectura() + QStringLiteral(" WHERE NombreTablaA = ")
            + Entrecomillar(QStringLiteral("AVISO")) + QStringLiteral(" AND ClaveTablaA = ") + Entrecomillar(QString::number(Aviso))
            + QStringLiteral(" AND NombreTablaB = ") + Entrecomillar(QStringLiteral("ALBARAN")) + QStringLiteral(" ORDER BY ClaveTablaB"),
        QStringLiteral("Silenciosa"));
    // An empty list has two meanings, no notes or a failed read, and only Fallo tells them apart.
    Fallo = r.fallo;
    if (r.fallo) return {};
    QStringList notas;
    for (const QString &nota : almacen::Lineas(r.texto)) notas << nota.trimmed();
    return notas;
}

} // namespace

// The checks and questions that can end the import early come first, and each such return puts the
// series' values back. Once the progress message is on there is no further return: success and
// failure both reach the closing steps, which turn the message off and restore the zoom, the
// series and the tables.
void TfFACTALBA::pbImportar3_AvisosSATClick(QObject *)
{
    // Both modules are used without further checks below, so their absence is raised before
    // anything on screen is touched.
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarAlbaran"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    // With a filter or a range active, the note written could fall outside the visible rows, and
    // the search by key at the end would not reach it.
    TModuloDatos::RefrescarTabla(Table1);
    if (TModuloDatos::TieneFiltros(Table1) || !Table1->Range().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    // An insertion nobody has typed into is dropped; one with changes is left as it is.
    if (Table2->State() == TDataSetState::dsInsert && !Table2->Modified()) Table2->Cancel();
    QString respuesta;
    // Only "SI" asks for a new note; any other answer brings the notices into the note on screen.
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea crear un nuevo albarán?"), QStringLiteral("NO"), respuesta);
    const bool nuevo = respuesta == QLatin1String("SI");
    // The series' payment form and VAT mode serve this import only.
    const int formaPagoAnterior = FormaPagoSerie;
    // Both values are cleared before the note number is asked for and read again afterwards, for
    // the payment form, the taxes and the carriage. A form of 0 or an empty mode therefore means
    // that nothing was set for this import, not that a value remained from an earlier one.
    const QString modalidadAnterior = ModalidadIVASerie;
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    // Every return after this point must call it, or the import's series values would stay in the
    // form.
    const auto restaurarSerie = [&] {
        FormaPagoSerie = formaPagoAnterior;
        ModalidadIVASerie = modalidadAnterior;
    };
    int numero = 0, serie = 0;
    // On false there is no note to work with and the import ends without a message from here.
    if (!NumeroAlbaranImportacion(nuevo, QString(), numero, serie)) {
        restaurarSerie();
        return;
    }
    // Read after the number has been settled. For an existing note it is the customer the notices
    // must match; for a new one it only goes to the selection dialog.
    const int clienteAlbaran = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const std::unique_ptr<TfGSATIAVI> dialogo(new TfGSATIAVI(this));
    // The dialog takes the customer from this shared variable, so it must be set before the
    // selection is run.
    Gsatiavi::CodigoClienteAvisos = clienteAlbaran;
    dialogo->ImportacionAvisos();
    QList<int> avisos;
    for (const QString &a : dialogo->ListaAvisoSeleccionado) avisos << a.trimmed().toInt();
    if (avisos.isEmpty()) {
        restaurarSerie();
        return;
    }
    // Every notice is billed to the note's customer (a new note's is the first notice's).
    int cliente = nuevo ? 0 : clienteAlbaran;
    // 0 stands for a customer not yet known. In a new note, notices billed to 12, 12 and 15 set
    // the customer to 12 at the first and stop the import at the third; in an existing note the
    // first one is already compared.
    for (int aviso : avisos) {
        const QString factura =
            almacen::PrimerValor(QStringLiteral("SELECT CodigoClienteFactura FROM AVISO WHERE NumeroAviso = ") + QString::number(aviso)).trimmed();
        if (factura.isEmpty()) continue;
        if (cliente == 0) cliente = factura.toInt();
        if (factura.toInt() != cliente) {
            MensajeSegunSilencio(QStringLiteral("¡El Código de Cliente debe ser igual al del albarán existente!"));
            restaurarSerie();
            return;
        }
    }

    // A notice billed on a note already is brought in again only when the user says so.
    QHash<int, QStringList> notasConocidas;
    // Keeps, for each notice, the notes the user was told about and accepted. The second reading
    // compares against this list, so a confirmed repetition is not taken for another workstation's
    // work.
    for (int aviso : avisos) {
        bool fallo = false;
        const QStringList notas = NotasDelAviso(aviso, fallo);
        // A failed read passes here as no notes. The reading inside the unit of work covers it: it
        // stops on its own failure and on any note that was not recorded here.
        if (notas.isEmpty()) continue;
        QString otraVez;
        ConfirmacionSegunSilencio(QStringLiteral("El aviso ") + QString::number(aviso) + QStringLiteral(" ya está incorporado al albarán ")
                                      + notas.join(QStringLiteral(", ")) + QStringLiteral(". ¿Desea incorporarlo de nuevo?"),
                                  QStringLiteral("NO"), otraVez);
        // A refusal ends the whole import, not just this notice, and nothing has been written yet.
        if (otraVez != QLatin1String("SI")) {
            restaurarSerie();
            return;
        }
        notasConocidas.insert(aviso, notas);
    }

    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), kTituloImportacionAvisos, QStringLiteral("Importando..."), QString());
    // The earlier state is kept because the button is a toggle: it is clicked now only if it is
    // off, and clicked back at the end only if its state differs.
    const bool zoomAnterior = pbGrid_Zoom->isChecked();
    if (!zoomAnterior) pbGrid_Zoom->click();
    const std::unique_ptr<TKRMQuery> fichaCliente = ConsultaAvisos(QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
    const bool hayCliente = fichaCliente && !fichaCliente->Eof();
    // Null when the customer could not be read; TextoAviso and NumeroAviso then give empty texts
    // and zeros, so the code below needs no separate branch.
    const TKRMQuery *c = hayCliente ? fichaCliente.get() : nullptr;
    const int moneda = int(NumeroAviso(c, "CodigoMoneda"));
    const QString textoCambio =
        almacen::PrimerValor(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo=") + QString::number(moneda)).trimmed();
    double cambio = ConvertirTextoEnReal(textoCambio, QString());
    // A missing or zero exchange rate becomes 1, so neither the header nor the price lookup works
    // with a rate of 0.
    if (!hayCliente || textoCambio.isEmpty() || cambio == 0) cambio = 1;

    // The header of a new note.
    QString cabecera;
    // For an existing note cabecera stays empty and only lines are handed over. The header is one
    // "name=value" per row, unlike the note's lines, which put their items in one row separated by
    // "|".
    if (nuevo) {
        QStringList h{QStringLiteral("NumeroAlbaran=") + QString::number(numero), QStringLiteral("Fecha=") + DateToStr(Date()),
                      QStringLiteral("Hora=") + DateTimeToStr(Now()), QStringLiteral("CodigoCliente=") + QString::number(cliente)};
        if (hayCliente) {
            // Three ways of copying a customer field under its own name: as text, as a number with
            // decimals, and as a whole code. Code 7 must come out as "7" and not as "7.000000".
            const auto copiar = [&](const char *campo) { h << QLatin1String(campo) + u'=' + ValorTexto(TextoAviso(c, campo)); };
            const auto numeroCampo = [&](const char *campo) { h << QLatin1String(campo) + u'=' + NumeroTexto(NumeroAviso(c, campo)); };
            const auto codigoCampo = [&](const char *campo) { h << QLatin1String(campo) + u'=' + QString::number(qint64(NumeroAviso(c, campo))); };
            codigoCampo("CodigoAgente");
            codigoCampo("CodigoResponsableCuenta");
            // The series' payment form wins over the customer's; 0 means that the series has none.
            h << QStringLiteral("CodigoFPago=")
                     + QString::number(FormaPagoSerie != 0 ? qint64(FormaPagoSerie) : qint64(NumeroAviso(c, "CodigoFPago")));
            codigoCampo("CodigoMoneda");
            h << QStringLiteral("Cambio=") + NumeroTexto(cambio);
            for (const char *campo : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CodigoPais", "CIF"})
                copiar(campo);
            for (const char *campo : {"DtoPPago", "RgoFinanciacion", "DtoComercial"}) numeroCampo(campo);
            // A customer without a carriage type gets the general parameter's. The amount below
            // looks at the customer's own type only, so a type filled in from the parameter goes
            // with an amount of 0.
            const QString tipoPortes = TextoAviso(c, "TipoPortes").trimmed();
            h << QStringLiteral("TipoPortes=") + (tipoPortes.isEmpty() ? almacen::ParametroGeneral("TipoPortesVenta").trimmed() : tipoPortes);
            h << QStringLiteral("ImportePortes=")
                     + NumeroTexto(tipoPortes == QLatin1String("En Factura") ? NumeroAviso(c, "ImportePortesPorDefecto") : 0);
            for (const char *campo : {"CodigoAgrupacion", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "Incoterms"})
                copiar(campo);
            codigoCampo("CodigoTransporte");
            copiar("Reexpedidor");
            codigoCampo("CodigoReexpedidor");
            // The item is left out altogether when the customer has no consignment warehouse,
            // instead of being sent empty.
            const QString consignacion = TextoAviso(c, "CodigoAlmacenConsignacion").trimmed();
            if (!consignacion.isEmpty()) h << QStringLiteral("CodigoAlmacenEntrada=") + ValorTexto(consignacion);
            // The customer's own warning is shown while the header is built, so it appears for new
            // notes only.
            const QString aviso = TextoAviso(c, "TextoAviso");
            if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Albarán:"), aviso);
        }
        // Added even when the customer's record could not be read. The remarks come from the first
        // notice chosen; those of the others are not carried over.
        h << QStringLiteral("PorcentajeIVAPortes=") + NumeroTexto(MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVASerie))
          << QStringLiteral("PorcentajeRgoPortes=") + NumeroTexto(MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVASerie))
          << QStringLiteral("Observaciones=")
                 + ValorTexto(almacen::PrimerValor(QStringLiteral("SELECT ObservacionesAlbaran FROM AVISO WHERE NumeroAviso = ")
                                                   + QString::number(avisos.first())));
        cabecera = h.join(kCRLF);
    }

    // The lines of every notice.
    LineasAvisos l;
    l.Numero = numero;
    l.CodigoCliente = cliente;
    l.CodigoAgente = int(NumeroAviso(c, "CodigoAgente"));
    l.CodigoMoneda = moneda;
    l.ModalidadIVA = ModalidadIVASerie;
    // These four settings are read once, as they hold for all the notices; the ones that decide
    // which blocks are written are read again inside the loop.
    const QString plantilla = ParametroServicio("LineaAlbaran");
    const bool porDefecto = ParametroFabricacion("TarifaPTrabajoEnAlbaran") == QLatin1String("Por Defecto");
    const double precioHora = ConvertirTextoEnReal(ParametroFabricacion("PrecioHoraMO"), QString());
    const bool conGastos = ParametroFabricacion("IncluirGastosEnCostes") == QLatin1String("SI");
    for (int numeroAviso : avisos) {
        const std::unique_ptr<TKRMQuery> aviso =
            ConsultaAvisos(QStringLiteral("SELECT * FROM AVISO WHERE NumeroAviso = ") + QString::number(numeroAviso));
        if (!aviso || aviso->Eof()) break;
        const int orden = int(NumeroAviso(aviso.get(), "NumeroOrden"));
        const QString ordenTexto = QString::number(orden);
        // a. The notice's description.
        if (!plantilla.isEmpty()) {
            // An empty template means no description line at all, and the item's description is
            // then not looked up.
            const QString articulo =
                almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo=") + Entrecomillar(TextoAviso(aviso.get(), "CodigoArticulo")));
            const QString descripcion = DescripcionPlantilla(plantilla, aviso.get(), articulo);
            // The limit counts the leading space of DescripcionPlantilla, so 39 further characters
            // still fit in Descripcion; from 40 on the text goes to DescripcionAmpliada, and only
            // one of the two is written.
            if (descripcion.size() <= 40) l.Descripcion(descripcion);
            else l.Agregar({{QStringLiteral("DescripcionAmpliada"), ValorTexto(descripcion)}});
        }
        // b. Labour: one total, or one line per work report.
        const bool agrupada = ParametroServicio("AsignaPTrabajoAgru") == QLatin1String("SI");
        // The grouped setting comes first: when it is "SI", the one for separate lines is not even
        // consulted.
        if (agrupada || ParametroServicio("AsignaPTrabajo") == QLatin1String("SI")) {
            l.Descripcion(QStringLiteral("MANO DE OBRA"));
            // The contract is joined with LEFT JOIN so that a notice without one keeps its work
            // reports, with no discount. The order is joined strictly, because the price per
            // kilometre comes from it.
            const std::unique_ptr<TKRMQuery> partes = ConsultaAvisos(
                QStringLiteral("SELECT P.Fecha, P.Tiempo, P.Tarifa, P.ImporteGastos, P.Kilometros, D.PrecioKilometro, C.DtoReparacion "
                               "FROM PARTEF P JOIN AVISO A ON A.NumeroOrden = P.NumeroOrden JOIN ORDENF D ON D.NumeroOrden = P.NumeroOrden "
                               "LEFT JOIN CONTINS C ON C.NumeroContrato = A.NumeroContrato LEFT JOIN OPERARIO O ON O.Codigo = P.CodigoOperario "
                               "LEFT JOIN CODIGOOP B ON B.Codigo = P.CodigoOperacion WHERE A.NumeroAviso = ")
                + QString::number(numeroAviso) + QStringLiteral(" ORDER BY P.Fecha, P.Hora"));
            // These totals are used only in the grouped mode and start again from 0 with each
            // notice, so every notice gets its own total line.
            double tiempo = 0, tarifas = 0, gastos = 0, importe = 0, dto = 0;
            for (; partes && !partes->Eof(); partes->Next()) {
                TModuloDatos::MensajeProgreso(QString(), kTituloImportacionAvisos, QStringLiteral("Importando Partes de Trabajo "), QString());
                const double t = NumeroAviso(partes.get(), "Tiempo"), tarifa = NumeroAviso(partes.get(), "Tarifa");
                const double d = NumeroAviso(partes.get(), "DtoReparacion");
                // Expenses of one report: 30 km at 0.25 plus 12 of other expenses give 19.5.
                const double g = NumeroAviso(partes.get(), "Kilometros") * NumeroAviso(partes.get(), "PrecioKilometro")
                                 + NumeroAviso(partes.get(), "ImporteGastos");
                const double i = l.Importe(t, tarifa, d, 0, 0);
                if (agrupada) {
                    tiempo += t;
                    tarifas += tarifa;
                    gastos += g;
                    importe += i;
                    // The discount belongs to the notice's contract, which all its reports share,
                    // so the last one read serves for the total.
                    dto = d;
                    // In the grouped mode a report only adds to the sums; its line is the total
                    // written after the loop.
                    continue;
                }
                const double precio = porDefecto ? precioHora : tarifa;
                l.Valorada({{QStringLiteral("Descripcion"), QStringLiteral("Mano obra (") + partes->FieldByName(QStringLiteral("Fecha"))->DisplayText() + u')'},
                            {QStringLiteral("Cantidad"), NumeroTexto(t)},
                            {QStringLiteral("Precio"), NumeroTexto(precio)},
                            {QStringLiteral("Dto1"), NumeroTexto(d)},
                            {QStringLiteral("Importe"), NumeroTexto(i)}},
                           t);
                // Expenses need both a positive amount and the parameter that includes them. They
                // go as one unit with the amount given directly and no price.
                if (g > 0 && conGastos)
                    l.Valorada({{QStringLiteral("Descripcion"), QStringLiteral("Gastos")},
                                {QStringLiteral("Cantidad"), NumeroTexto(1)},
                                {QStringLiteral("Importe"), NumeroTexto(g)}},
                               t);
            }
            if (agrupada) {
                // Reports of 1.5 and 2 hours give one line of 3.5. The amount is the sum of the
                // reports' own amounts, not worked out again from the total time.
                l.Valorada({{QStringLiteral("Descripcion"), QStringLiteral("Mano obra (Total)")},
                            {QStringLiteral("Cantidad"), NumeroTexto(tiempo)},
                            {QStringLiteral("Precio"), NumeroTexto(porDefecto ? precioHora : tarifas)},
                            {QStringLiteral("Dto1"), NumeroTexto(dto)},
                            {QStringLiteral("Importe"), NumeroTexto(importe)}},
                           tiempo);
                if (gastos > 0 && conGastos)
                    l.Valorada({{QStringLiteral("Descripcion"), QStringLiteral("Gastos")},
                                {QStringLiteral("Cantidad"), NumeroTexto(1)},
                                {QStringLiteral("Importe"), NumeroTexto(gastos)}},
                               tiempo);
            }
        }
        // c. Materials, priced by the customer's conditions; the contract's spare-part discount
        // replaces their discounts.
        if (ParametroServicio("AsignaPMaterial") == QLatin1String("SI")) {
            l.Descripcion(QStringLiteral("GASTOS MATERIAL"));
            const std::unique_ptr<TKRMQuery> materiales =
                ConsultaAvisos(QStringLiteral("SELECT P.CodigoArticulo, P.Descripcion, P.Cantidad, C.DtoRecambio FROM PARTMATF P JOIN AVISO A "
                                              "ON A.NumeroOrden = P.NumeroOrden LEFT JOIN CONTINS C ON C.NumeroContrato = A.NumeroContrato "
                                              "WHERE A.NumeroAviso = ")
                               + QString::number(numeroAviso) + QStringLiteral(" ORDER BY P.NumeroParte"));
            for (; materiales && !materiales->Eof(); materiales->Next()) {
                TModuloDatos::MensajeProgreso(QString(), kTituloImportacionAvisos, QStringLiteral("Importando Partes de Material "), QString());
                const QString articulo = TextoAviso(materiales.get(), "CodigoArticulo");
                const double cantidad = NumeroAviso(materiales.get(), "Cantidad");
                double precio = 0, d1 = 0, d2 = 0, d3 = 0;
                // Prices are looked up with the notice's date, not today's, and with the quantity
                // of this line, so the same item may get different prices on different lines.
                const Variant rango = MDAlmacen->MirarEspecificacionRangoCliente(cliente, articulo, aviso->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                                                                                 cantidad, cambio);
                // The answer is used only when it holds the price and the three discounts;
                // otherwise the material still gets its line, at price 0 and without discounts.
                if (rango.isArray() && rango.count() >= 4) {
                    precio = rango[0].toDouble();
                    d1 = rango[1].toDouble();
                    d2 = rango[2].toDouble();
                    d3 = rango[3].toDouble();
                }
                const double recambio = NumeroAviso(materiales.get(), "DtoRecambio");
                // All three discounts are replaced, not just the first: conditions of 10, 5 and 2
                // with a contract discount of 20 leave 20, 0 and 0. It must be done before the
                // line is built, so that the amount and the printed discounts agree.
                if (recambio > 0) {
                    d1 = recambio;
                    d2 = d3 = 0;
                }
                l.Valorada({{QStringLiteral("CodigoArticulo"), ValorTexto(articulo)},
                            {QStringLiteral("Descripcion"), ValorTexto(TextoAviso(materiales.get(), "Descripcion"))},
                            {QStringLiteral("Cantidad"), NumeroTexto(cantidad)},
                            {QStringLiteral("Precio"), NumeroTexto(precio)},
                            {QStringLiteral("Dto1"), NumeroTexto(d1)},
                            {QStringLiteral("Dto2"), NumeroTexto(d2)},
                            {QStringLiteral("Dto3"), NumeroTexto(d3)},
                            {QStringLiteral("Importe"), NumeroTexto(l.Importe(cantidad, precio, d1, d2, d3))}},
                           cantidad);
            }
        }
        // d. External work: the goods-receipt lines of the order's external units.
        if (ParametroServicio("AsignaPExterior") == QLatin1String("SI")) {
            const std::unique_ptr<TKRMQuery> unidades =
                ConsultaAvisos(QStringLiteral("SELECT NumeroOrden, Unidad FROM UDADEXT WHERE NumeroOrden=") + ordenTexto);
            // Without units there is no heading, and the query below is not run with an empty IN
            // list, which SQL would reject.
            if (unidades && !unidades->Eof()) {
                l.Descripcion(QStringLiteral("MANO DE OBRA"));
                QStringList codigos;
                // External units are received under an item code made from the order and the unit:
                // order 120, unit 3 is looked for as "UE:120/3".
                for (; !unidades->Eof(); unidades->Next())
                    codigos << Entrecomillar(QStringLiteral("UE:") + ordenTexto + u'/' + TextoAviso(unidades.get(), "Unidad"));
                const std::unique_ptr<TKRMQuery> entradas =
                    ConsultaAvisos(QStringLiteral("SELECT Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3 FROM LENTRADA WHERE CodigoArticulo IN (")
                                   + codigos.join(u',') + u')');
                for (; entradas && !entradas->Eof(); entradas->Next()) {
                    TModuloDatos::MensajeProgreso(QString(), kTituloImportacionAvisos, QStringLiteral("Importando Partes de Trabajo "), QString());
                    // Price and discounts are those of the goods receipt; neither the customer's
                    // conditions nor the contract's discount is applied to external work.
                    const double cantidad = NumeroAviso(entradas.get(), "Cantidad"), precio = NumeroAviso(entradas.get(), "Precio");
                    const double d1 = NumeroAviso(entradas.get(), "Dto1"), d2 = NumeroAviso(entradas.get(), "Dto2"),
                                 d3 = NumeroAviso(entradas.get(), "Dto3");
                    l.Valorada({{QStringLiteral("Descripcion"), ValorTexto(TextoAviso(entradas.get(), "Descripcion"))},
                                {QStringLiteral("Cantidad"), NumeroTexto(cantidad)},
                                {QStringLiteral("Precio"), NumeroTexto(precio)},
                                {QStringLiteral("Dto1"), NumeroTexto(d1)},
                                {QStringLiteral("Dto2"), NumeroTexto(d2)},
                                {QStringLiteral("Dto3"), NumeroTexto(d3)},
                                {QStringLiteral("Importe"), NumeroTexto(l.Importe(cantidad, precio, d1, d2, d3))}},
                               cantidad);
                }
            }
        }
    }

    // The note, its relations to the notices and its net weight: all of it or nothing. The
    // notices' relations are read again first, locked: a notice another workstation brought into
    // a note meanwhile ends the import with nothing written.
    const bool abierta = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    // abierta stays fixed and tells whether this method opened the unit of work, while correcto
    // follows the outcome of each step. If a transaction was already running, none is opened here
    // and the import ends with a message.
    bool correcto = abierta;
    int escrito = 0;
    QString incorporadoPorOtro;
    for (int i = 0; correcto && incorporadoPorOtro.isEmpty() && i < avisos.size(); ++i) {
        bool fallo = false;
        const QStringList notas = NotasDelAviso(avisos[i], fallo);
        // A failed read stops the import, since the list could be hiding a relation added by
        // another user.
        correcto = !fallo;
        for (const QString &nota : notas) {
            // If the user accepted note 500 and the notice now shows 500 and 512, the first is
            // passed over and 512 stops the import.
            if (notasConocidas.value(avisos[i]).contains(nota)) continue;
            incorporadoPorOtro = QStringLiteral("El aviso ") + QString::number(avisos[i]) + QStringLiteral(" ha sido incorporado al albarán ")
                                 + nota + QStringLiteral(" por otro usuario.");
            break;
        }
    }
    if (correcto && incorporadoPorOtro.isEmpty()) {
        // From here on the note is known by the number returned, not by the one asked for at the
        // start; 0 or less means that it was not written.
        escrito = MDFacturacion->GenerarAlbaran(cabecera, l.Texto, QString());
        correcto = escrito > 0 && !ErrorEnTransaccion;
        for (int i = 0; correcto && i < avisos.size(); ++i) {
            // One row per notice, the same kind that NotasDelAviso reads on later imports. The
            // first failure ends the loop and, through correcto, undoes the note as well.
            correcto = !almacen::Ejecutar(QStringLiteral("INSERT INTO RELACION (NombreTablaA,ClaveTablaA,NombreTablaB,ClaveTablaB)  VALUES (")
                                          + QStringList{Entrecomillar(QStringLiteral("AVISO")), Entrecomillar(QString::number(avisos[i])),
                                                        Entrecomillar(QStringLiteral("ALBARAN")), Entrecomillar(QString::number(escrito))}
                                                .join(QStringLiteral(", "))
                                          + u')')
                            .fallo;
        }
        if (correcto) {
            // Adds up the whole note, including lines it had before the import, so it must run
            // after the new lines are written. Lines whose code is not in ARTICULO, such as
            // headings and labour, drop out through the join.
            const double peso = almacen::PrimerNumero(QStringLiteral("SELECT SUM(L.Cantidad * A.MasaNeta) FROM LALBARAN L   JOIN ARTICULO A ON "
                                                                     "L.CodigoArticulo = A.Codigo   WHERE L.NumeroAlbaran = ")
                                                      + QString::number(escrito) + QStringLiteral("    AND L.Linea < 9000"));
            correcto = !almacen::Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoNeto = ") + ConvertirVariantEnTexto(Variant(peso), QString())
                                          + QStringLiteral("  WHERE NumeroAlbaran = ") + QString::number(escrito))
                            .fallo;
        }
        // The result of the commit replaces correcto, so a commit that fails is handled below like
        // any other failed step.
        if (correcto) correcto = fGENEINIC->FinalizarTransaccion();
        else MensajeSegunSilencio(TransaccionNoCompletada);
    } else {
        // Reached when the unit of work did not open, a read failed or a new relation was found;
        // only the last has a message of its own.
        correcto = false;
        MensajeSegunSilencio(incorporadoPorOtro.isEmpty() ? TransaccionNoCompletada : incorporadoPorOtro);
    }
    // Undoes only a unit of work opened here, and only while it is still running or marked with an
    // error, so one belonging to other code is not touched.
    if (abierta && !correcto && (TransaccionEnCurso || ErrorEnTransaccion)) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (pbGrid_Zoom->isChecked() != zoomAnterior) pbGrid_Zoom->click();
    restaurarSerie();
    // The table must be refreshed before the search, or a note just written would not be among its
    // rows.
    TModuloDatos::RefrescarTabla(Table1);
    if (correcto) {
        try {
            // The note is already committed at this point, so failing to move to it must not be
            // reported as a failed import; the table just stays where it is.
            Table1->FindKey({Variant(escrito)});
        } catch (const std::exception &) {
        }
    }
    // Refreshed after Table1 has been placed on the note, so that it is read again from that
    // position.
    TModuloDatos::RefrescarTabla(Table2);
    // Both warnings only inform: they come after the unit of work has ended and change nothing in
    // the note. They do not depend on correcto, so they also appear after an import that failed.
    if (MDFacturacion->EstaEnRiesgo(cliente)) MensajeSegunSilencio(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"));
    if (MDFacturacion->TieneEfectosImpagados(cliente)) MensajeSegunSilencio(QStringLiteral("¡El cliente tiene efectos impagados!"));
}
