// TfOCLIOFER: one new customer order made from the selected offer lines, a manufacturing order
// launched for each order line with the line's auxiliary route as its production route, and
// the denial of the offer's open lines.
//
// The header is stored first, under the next free number (a number another workstation takes
// meanwhile moves it on, a bounded number of times). Each order line is stored together with
// its offer line's "Aceptada" in one unit of work, which first looks again whether the offer
// line already has an order line: two workstations launching the same line give one order
// line. A launch that stores no line takes its header away again.
#include "sales/Ocliofer.h"
#include "sales/OclioferLanzamiento.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/GrabacionDocumento.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "production/PRODLANZ.h"
#include "production/PRODLDOF.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <memory>

// The launch's own routines, in a namespace of their own (the units of a folder are compiled in
// batches).
namespace lanzamientooferta::interno {

const QString kTituloProgreso = QStringLiteral("Creando Pedido");
// Numbers tried for the header when other workstations keep taking them.
constexpr int kIntentosNumero = 20;

QString Respuesta(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta;
}

// The first column of the first row read as a whole number; Defecto when it is not one.
int EnteroSQL(const QString &Sentencia, int Defecto)
{
    bool ok = false;
    const int n = almacen::PrimerValor(Sentencia).trimmed().toInt(&ok);
    return ok ? n : Defecto;
}

// The progress window of the launch, open while the launch runs.
class Progreso
{
public:
    Progreso() { MostrarProgreso(QStringLiteral("ON"), kTituloProgreso, QString(), QString()); }
    ~Progreso() { MostrarProgreso(QStringLiteral("OFF"), kTituloProgreso, QString(), QString()); }
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;
};

void PonerTexto(QObject *Forma, const char *Nombre, const QString &Texto)
{
    QObject *c = Forma->findChild<QObject *>(QString::fromLatin1(Nombre));
    // A combo box takes the text as its current text, a memo as its plain text.
    if (auto *combo = qobject_cast<QComboBox *>(c)) combo->setCurrentText(Texto);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) memo->setPlainText(Texto);
    else if (c) c->setProperty("text", Texto);
}

void Pulsar(QObject *Forma, const char *Boton)
{
    QObject *b = Forma->findChild<QObject *>(QString::fromLatin1(Boton));
    const QByteArray metodo = QByteArray(Boton) + "Click";
    QMetaObject::invokeMethod(Forma, metodo.constData(), Q_ARG(QObject *, b));
}

// A unit of work of the kernel: ends without its changes unless confirmed.
class UnidadTrabajo
{
public:
    UnidadTrabajo()
    {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
        m_abierta = fGENEINIC->IniciarTransaccion();
    }
    ~UnidadTrabajo()
    {
        if (m_abierta) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    }
    UnidadTrabajo(const UnidadTrabajo &) = delete;
    UnidadTrabajo &operator=(const UnidadTrabajo &) = delete;
    bool Abierta() const { return m_abierta; }
    bool Confirmar()
    {
        if (!m_abierta) return false;
        m_abierta = false;
        if (!ErrorEnTransaccion && fGENEINIC->FinalizarTransaccion()) return true;
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        return false;
    }

private:
    bool m_abierta = false;
};

// A table of the company database of its own (none of the form's events runs for it).
std::unique_ptr<TKRMTable> AbrirTabla(const QString &Nombre)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AperturaTablaOK"));
    auto t = std::make_unique<TKRMTable>();
    t->SetTableName(TModuloDatos::NombreTablaReal(Nombre));
    if (!fGENEINIC->AperturaTablaOK(t.get())) throw EDatabaseError(QStringLiteral("No se puede abrir ") + Nombre);
    return t;
}

void Copiar(TDataSet *Origen, TDataSet *Destino, const QString &CampoOrigen, const QString &CampoDestino)
{
    TField *o = Origen->FindField(CampoOrigen);
    TField *d = Destino->FindField(CampoDestino);
    if (o && d) d->SetValue(o->Value());
}

QString TextoParametro(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla && Tabla->Active() ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

} // namespace lanzamientooferta::interno

namespace lanzamientooferta {
using namespace interno;

LanzadorOrdenFabricacion &LanzarOrdenFabricacion()
{
    static LanzadorOrdenFabricacion lanzador = LanzarOrdenFabricacionConDialogo;
    return lanzador;
}

int LanzarOrdenFabricacionConDialogo(const DatosOrdenFabricacion &Datos)
{
    std::unique_ptr<QWidget> dialogo(CrearFormularioPorClase(QStringLiteral("TfPRODORDA"), QCoreApplication::instance()));
    if (!dialogo) throw ENoDisponible(QStringLiteral("TfPRODORDA"));
    // Its own route launch form, without a progress window of its own, for this launch only.
    auto lanzamiento = std::make_unique<TfPRODLANZ>(QCoreApplication::instance());
    lanzamiento->LanzamientoOrdenSinMensajeProgreso = true;
    TfPRODLANZ *anterior = fPRODLANZ;
    fPRODLANZ = lanzamiento.get();
    struct Restaurar {
        TfPRODLANZ *anterior;
        ~Restaurar() { fPRODLANZ = anterior; }
    } restaurar{anterior};

    dialogo->setProperty("LanzamientoSilencioso", true);
    dialogo->setProperty("EsImportacionPedido", true);
    dialogo->showMinimized();
    PonerTexto(dialogo.get(), "EditDescripcion", Datos.Descripcion);
    PonerTexto(dialogo.get(), "EditNumeroPedido", Datos.NumeroPedido);
    PonerTexto(dialogo.get(), "EditCodigoArticulo", Datos.CodigoArticulo);
    PonerTexto(dialogo.get(), "EditCodigoCliente", Datos.CodigoCliente);
    PonerTexto(dialogo.get(), "EditCantidad", Datos.Cantidad);
    PonerTexto(dialogo.get(), "EditFechaEntrega", Datos.FechaEntrega);
    PonerTexto(dialogo.get(), "EditVersion", Datos.Version);
    PonerTexto(dialogo.get(), "EditCodigoAlmacen", Datos.CodigoAlmacen);
    bool valido = false;
    QObject *importar = dialogo->findChild<QObject *>(QStringLiteral("pbImportar_Pedido"));
    QMetaObject::invokeMethod(dialogo.get(), "ValidacionDatosOK", Q_RETURN_ARG(bool, valido), Q_ARG(QObject *, importar));
    if (valido) {
        PonerTexto(dialogo.get(), "EditCodRuta", Datos.CodigoRuta);
        Pulsar(dialogo.get(), "pbConforme");
    } else {
        MensajeSegunSilencio(QStringLiteral("No se ha podido lanzar la Orden de Fabricación de la línea de pedido ") + Datos.NumeroPedido);
    }
    const int numero = dialogo->property("NuevoNumeroOrdenLanzado").toInt();
    Pulsar(dialogo.get(), "pbSalir");
    return numero;
}

ExportadorRuta &ExportarRutaProduccion()
{
    static ExportadorRuta exportador = ExportarRutaAuxiliarSilenciosa;
    return exportador;
}

QString ExportarRutaAuxiliarSilenciosa(TfOCLIOFER &Oferta)
{
    QString ruta;
    Oferta.ExportarRutaAuxiliarARuta(QStringLiteral("Silenciosa"), ruta);
    return ruta;
}

} // namespace lanzamientooferta

// ---- Selection of lines ------------------------------------------------------------------------

namespace lanzamientooferta::interno {

// The numbers of the selected offer lines: the marked rows in the order of the grid's
// selection, or the current line when none is marked.
QList<int> LineasSeleccionadas(TfOCLIOFER &f)
{
    QList<int> lineas;
    TDataSet *t = f.Table2;
    if (!t->Active() || TModuloDatos::EsTablaVacia(t)) return lineas;
    TBookmarkList &marcadas = f.DBGrid1->SelectedRows();
    if (marcadas.Count() == 0) {
        lineas << EnteroCampo(t, QStringLiteral("Linea"));
        return lineas;
    }
    for (int i = 0; i < marcadas.Count(); ++i) {
        try {
            t->GotoBookmark(marcadas.Items(i));
            lineas << EnteroCampo(t, QStringLiteral("Linea"));
        } catch (const std::exception &) {
            // A marked row that no longer exists is not launched.
        }
    }
    return lineas;
}

// Moves the offer lines to the line of that number; false when it is gone.
bool IrALinea(TfOCLIOFER &f, int Linea)
{
    return f.Table2->Locate(QStringLiteral("Linea"), Variant(Linea));
}

QString SentenciaPedidoDeLinea(int Oferta, int Linea)
{
    return QStringLiteral("SELECT NumeroRegistro FROM LPEDIDO WHERE NumeroOferta =") + almacen::Literal(QString::number(Oferta))
        + QStringLiteral(" AND ") + QStringLiteral("      LineaOferta =") + almacen::Literal(QString::number(Linea));
}

} // namespace lanzamientooferta::interno

namespace lz = lanzamientooferta::interno;

bool TfOCLIOFER::LineasSeleccionadasSinPedidoOK()
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return false;
    const int oferta = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    for (int linea : lz::LineasSeleccionadas(*this)) {
        lz::IrALinea(*this, linea);
        if (!almacen::PrimerValor(lz::SentenciaPedidoDeLinea(oferta, linea)).trimmed().isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("La línea ") + QString::number(linea) + QStringLiteral(" ya tiene pedido asociado."));
            return false;
        }
    }
    return true;
}

bool TfOCLIOFER::HayComponentesInexistentesSinPermiso()
{
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return false;
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("SELECT CodigoComponente FROM COMPOAUX WHERE NumeroDocumento = ")
            + almacen::Literal(TextoCampo(Table11, QStringLiteral("NumeroDocumento"))) + QStringLiteral("   AND CodigoArticulo = ")
            + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoArticulo"))) + QStringLiteral("   AND CodigoRuta = ")
            + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoRuta"))) + QStringLiteral(" ORDER BY NumeroSecuencia"),
        QStringLiteral("Silenciosa"));
    if (almacen::EsFallo(r)) return false;
    bool falta = false;
    for (const QString &codigo : almacen::Lineas(r.texto)) {
        if (almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo.trimmed()))
                .isEmpty()) {
            falta = true;
            break;
        }
    }
    if (!falta) return false;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.TipoAccesoPrograma"));
    return ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, QStringLiteral("Maestro de Artículos"), QStringLiteral("Silenciosa"))
        != QLatin1String("Total");
}

// ---- The launch --------------------------------------------------------------------------------

void TfOCLIOFER::LanzarPedidoYOdenesClick(QObject *)
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1) || !Table2->Active() || TModuloDatos::EsTablaVacia(Table2))
        return;
    if (EnEdicion(Table1) || EnEdicion(Table2)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe cancelar o confirmar la edición previamente!"));
        return;
    }
    if (lz::Respuesta(QStringLiteral("¿Está seguro de querer lanzar el pedido y las órdenes de fabricación de las líneas seleccionadas?"))
        == QLatin1String("NO"))
        return;
    if (HayComponentesInexistentesSinPermiso()) {
        MensajeSegunSilencio(QStringLiteral("Algunos componentes no existen en el sistema y usted no tiene permisos para crear artículos."));
        return;
    }
    // The order tables are read by statements: on a new company they exist from here.
    CrearTablasQueFaltan({"PEDIDO", "LPEDIDO", "DOCUTRON"});
    const QList<int> lineas = lz::LineasSeleccionadas(*this);
    if (!LineasSeleccionadasSinPedidoOK()) return;

    lz::Progreso progreso;
    QStringList lanzadas;
    if (CopiarDescAmpliadaArticulo.isEmpty())
        CopiarDescAmpliadaArticulo =
            lz::Respuesta(QStringLiteral("¿Desea copiar la descripción ampliada de las líneas de la oferta al artículo correspondiente?"))
                == QLatin1String("SI")
            ? QStringLiteral("SI")
            : QStringLiteral("NO");
    if (CopiarDocumentacionElectronicaAlPedido.isEmpty())
        CopiarDocumentacionElectronicaAlPedido =
            lz::Respuesta(QStringLiteral("¿Desea copiar la documentación electrónica de la oferta al pedido?")) == QLatin1String("SI")
            ? QStringLiteral("SI")
            : QStringLiteral("NO");

    int numero = 0;
    if (!CrearCabeceraPedidoDesdeOferta(numero)) return;
    int linea = lz::EnteroSQL(QStringLiteral("SELECT MAX(Linea)+1 FROM LPEDIDO WHERE NumeroRegistro=") + almacen::Literal(QString::number(numero)),
                          1);
    bool alguna = false;
    for (int l : lineas) {
        if (!lz::IrALinea(*this, l)) continue;
        LanzarLineaOferta(numero, linea, lanzadas, alguna);
    }
    DBGrid1->SelectedRows().Clear();
    if (!alguna) {
        // No line was stored: the header made for them goes with its documents.
        lz::UnidadTrabajo unidad;
        if (unidad.Abierta()) {
            const QString clave = almacen::Literal(QString::number(numero));
            almacen::Ejecutar(QStringLiteral("DELETE FROM DOCUTRON WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = ") + clave);
            almacen::Ejecutar(QStringLiteral("DELETE FROM PEDIDO WHERE NumeroRegistro = ") + clave
                              + QStringLiteral(" AND NOT EXISTS (SELECT NumeroRegistro FROM LPEDIDO WHERE NumeroRegistro = ") + clave
                              + u')');
            unidad.Confirmar();
        }
    }
    if (lanzadas.isEmpty()) return;
    OrdenDesdeListado = lanzadas.first().toInt();
    OrdenHastaListado = lanzadas.last().toInt();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documentos de Orden de Fabricación")))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODLDOF"), QStringLiteral("fPRODLDOF"), QStringLiteral("Create"));
}

void TfOCLIOFER::LanzarLineaOferta(int NumeroRegistro, int &Linea, QStringList &Lanzadas, bool &AlgunaLinea)
{
    const int lineaOferta = EnteroCampo(Table2, QStringLiteral("Linea"));
    if (!CrearLineaPedidoDesdeOferta(NumeroRegistro, Linea, Date())) return;
    AlgunaLinea = true;
    lz::IrALinea(*this, lineaOferta);
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString ampliada = TextoCampo(Table2, QStringLiteral("DescripcionAmpliada"));

    MostrarProgreso(QString(), lz::kTituloProgreso,
                    QStringLiteral("Actualizando Ruta de Producción de la línea de oferta ") + QString::number(lineaOferta), QString());
    bool conRuta = true;
    QString ruta;
    try {
        ruta = lanzamientooferta::ExportarRutaProduccion()(*this);
    } catch (const ENoDisponible &) {
        // Without the production route the manufacturing order is not launched.
        conRuta = false;
    }
    lz::IrALinea(*this, lineaOferta);
    MostrarProgreso(QString(), lz::kTituloProgreso,
                    QStringLiteral("Lanzando OF de línea de pedido ") + QString::number(NumeroRegistro) + u'/' + QString::number(Linea),
                    QString());
    if (conRuta) {
        LanzarOrdenFabricacionLinea(NumeroRegistro, Linea, Lanzadas, ruta);
    } else {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible lanzar la Orden de Fabricación de la Línea ") + QString::number(lineaOferta));
    }

    if (CopiarDescAmpliadaArticulo == QLatin1String("SI") && !articulo.trimmed().isEmpty() && !ampliada.trimmed().isEmpty())
        almacen::Ejecutar(QStringLiteral("UPDATE ARTICULO SET DescripcionAmpliada = ") + almacen::Literal(ampliada) + QStringLiteral(" ")
                          + QStringLiteral("WHERE Codigo = ") + almacen::Literal(articulo));
    ++Linea;
}

void TfOCLIOFER::LanzarOrdenFabricacionLinea(int NumeroRegistro, int Linea, QStringList &Lanzadas, const QString &CodigoRuta)
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString lineaOferta = QString::number(EnteroCampo(Table2, QStringLiteral("Linea")));
    if (!EsArticuloSinPrefijo(articulo)) {
        MensajeSegunSilencio(QStringLiteral("¡La línea del pedido debe contener un artículo!"));
        return;
    }
    lanzamientooferta::DatosOrdenFabricacion datos;
    datos.Descripcion = TextoCampo(Table2, QStringLiteral("Descripcion"));
    datos.NumeroPedido = QString::number(NumeroRegistro) + u'/' + QString::number(Linea);
    datos.CodigoArticulo = articulo;
    datos.CodigoCliente = TextoCampo(Table1, QStringLiteral("CodigoCliente"));
    datos.Cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsString();
    datos.FechaEntrega = Table2->FieldByName(QStringLiteral("FechaEntrega"))->DisplayText();
    datos.Version = TextoCampo(Table2, QStringLiteral("Version"));
    datos.CodigoAlmacen = MDAlmacen ? lz::TextoParametro(MDAlmacen->Parametros, "AlmacenProduccion") : QString();
    datos.CodigoRuta = CodigoRuta;
    int numero = 0;
    try {
        numero = lanzamientooferta::LanzarOrdenFabricacion()(datos);
    } catch (const ENoDisponible &) {
        // The production launch is not part of the program: nothing launched for this line.
        numero = 0;
    }
    if (numero != 0)
        Lanzadas << QString::number(numero);
    else
        MensajeSegunSilencio(QStringLiteral("No ha sido posible lanzar la Orden de Fabricación de la Línea ") + lineaOferta);
}

// ---- The order header --------------------------------------------------------------------------

bool TfOCLIOFER::CrearCabeceraPedidoDesdeOferta(int &NumeroRegistro)
{
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.NuevoNumeroRegistro"));
    TModuloDatos::RefrescarTabla(MDPedidos->Parametros);
    const bool series = lz::TextoParametro(MDPedidos->Parametros, "Series") == QLatin1String("SI");
    int formaPago = 0;
    QString modalidadIVA;
    if (series) {
        QString respuesta = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE ORDER BY Codigo")).trimmed();
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), respuesta);
        bool ok = false;
        int serie = respuesta.trimmed().toInt(&ok);
        if (!ok) serie = 0;
        NumeroRegistro = MDPedidos->NuevoNumeroRegistro(serie);
        if (NumeroRegistro == -1) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
            return false;
        }
        const QString fila = almacen::Ejecutar(QStringLiteral("SELECT FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                                   + almacen::Literal(QString::number(serie)),
                                               QStringLiteral("Silenciosa"))
                                 .PrimeraFila();
        formaPago = fila.section(u'|', 0, 0).trimmed().toInt();
        modalidadIVA = fila.section(u'|', 1).trimmed();
    } else {
        NumeroRegistro = lz::EnteroSQL(QStringLiteral("SELECT MAX(NumeroRegistro)+1 FROM PEDIDO"), 1);
    }
    TModuloDatos::MensajeProgreso(QString(), lz::kTituloProgreso, QStringLiteral("Creando Pedido ") + QString::number(NumeroRegistro),
                                  QString());

    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    // The customer's tax code and order notice; nothing when the customer does not exist.
    const QString filaCliente = almacen::Ejecutar(QStringLiteral("SELECT Codigo, CIF FROM CLIENTE WHERE Codigo = ")
                                                      + almacen::Literal(QString::number(cliente)),
                                                  QStringLiteral("Silenciosa"))
                                    .PrimeraFila();
    const bool hayCliente = !filaCliente.trimmed().isEmpty();

    QString motivo;
    bool grabado = false;
    {
        lz::UnidadTrabajo unidad;
        if (!unidad.Abierta()) {
            MensajeSegunSilencio(QStringLiteral("¡ El pedido no ha sido grabado !"));
            return false;
        }
        try {
            std::unique_ptr<TKRMTable> pedido = lz::AbrirTabla(QStringLiteral("PEDIDO"));
            pedido->Append();
            pedido->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(NumeroRegistro);
            pedido->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
            pedido->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(cliente);
            if (hayCliente) pedido->FieldByName(QStringLiteral("CIF"))->SetAsString(filaCliente.section(u'|', 1, 1));
            for (const char *campo :
                 {"CodigoAgente", "CodigoResponsableCuenta", "CodigoMoneda", "Cambio", "CodigoTransporte", "CodigoReexpedidor",
                  "CodigoDireccionEnvio", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais",
                  "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "PlazoEntrega", "TipoPortes", "TipoEmbalaje",
                  "MarcasEmbalaje", "Incoterms", "Reexpedidor", "ImportePortes", "ImporteEmbalaje", "Seguros", "Fletes", "PesoNeto",
                  "PesoBruto", "Volumen", "NumeroBultos", "Observaciones"})
                lz::Copiar(Table1, pedido.get(), QString::fromLatin1(campo), QString::fromLatin1(campo));
            lz::Copiar(Table1, pedido.get(), QStringLiteral("SuReferencia"), QStringLiteral("SuPedido"));
            if (series && formaPago != 0)
                pedido->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(formaPago);
            else
                lz::Copiar(Table1, pedido.get(), QStringLiteral("CodigoFPago"), QStringLiteral("CodigoFPago"));
            if (series && !modalidadIVA.isEmpty() && modalidadIVA != QLatin1String("S/Cuenta")) {
                if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeIVAPortes"));
                pedido->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->SetAsFloat(MDAlmacen->PorcentajeIVAPortes(cliente, modalidadIVA));
                pedido->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->SetAsFloat(MDAlmacen->PorcentajeRgoPortes(cliente, modalidadIVA));
            } else {
                lz::Copiar(Table1, pedido.get(), QStringLiteral("PorcentajeIVAPortes"), QStringLiteral("PorcentajeIVAPortes"));
                lz::Copiar(Table1, pedido.get(), QStringLiteral("PorcentajeRgoPortes"), QStringLiteral("PorcentajeRgoPortes"));
            }
            pedido->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
            // A number another workstation took meanwhile: the next one, a bounded number of times.
            for (int intento = 1;; ++intento) {
                try {
                    pedido->Post();
                    break;
                } catch (const EAbort &) {
                    throw;
                } catch (const std::exception &e) {
                    if (!EsErrorClaveDuplicada(ExceptionMessage(e)) || intento >= lz::kIntentosNumero) throw;
                    ++NumeroRegistro;
                    pedido->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(NumeroRegistro);
                }
            }
            if (CopiarDocumentacionElectronicaAlPedido == QLatin1String("SI")) {
                const almacen::Respuesta r = almacen::Ejecutar(
                    QStringLiteral("INSERT INTO DOCUTRON SELECT 'PEDIDO', ") + almacen::Literal(QString::number(NumeroRegistro))
                    + QStringLiteral(", Nombre, Ubicacion, Descripcion ") + QStringLiteral("FROM DOCUTRON ")
                    + QStringLiteral("WHERE NombreTabla = 'OFERTA' AND ClaveTabla = ")
                    + almacen::Literal(TextoCampo(Table1, QStringLiteral("NumeroOferta"))));
                if (almacen::EsFallo(r)) throw EDatabaseError(r.texto.trimmed());
            }
            grabado = unidad.Confirmar();
            if (!grabado) motivo = QStringLiteral("La transacción no ha sido completada");
        } catch (const ENoDisponible &) {
            throw;
        } catch (const std::exception &e) {
            motivo = ExceptionMessage(e);
        }
    }
    if (!grabado) {
        MensajeSegunSilencio(QStringLiteral("¡ El pedido no ha sido grabado !\r\nMotivo: ") + motivo);
        return false;
    }
    // The customer's notice for orders, once the order exists.
    const almacen::Respuesta aviso = almacen::Ejecutar(
        QStringLiteral("SELECT TextoAviso FROM CLIENTE WHERE Codigo = ") + almacen::Literal(QString::number(cliente)), QStringLiteral("Silenciosa"));
    if (hayCliente && !aviso.fallo && !aviso.texto.trimmed().isEmpty() && ModuloDatos)
        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), aviso.texto);
    return true;
}

// ---- An order line ------------------------------------------------------------------------------

bool TfOCLIOFER::CrearLineaPedidoDesdeOferta(int NumeroRegistro, int Linea, TDateTime Fecha)
{
    const int oferta = EnteroCampo(Table2, QStringLiteral("NumeroOferta"));
    const int lineaOferta = EnteroCampo(Table2, QStringLiteral("Linea"));
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    MostrarProgreso(QString(), lz::kTituloProgreso,
                    QStringLiteral("Creando Línea de Pedido ") + QString::number(NumeroRegistro) + QStringLiteral(" Linea ")
                        + QString::number(Linea),
                    QString());
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.Parametros"));
    const auto numero = [this](const char *campo) { return Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); };

    bool yaPedida = false;
    bool grabada = false;
    QString avisoArticulo;
    {
        lz::UnidadTrabajo unidad;
        try {
            if (!unidad.Abierta()) throw EDatabaseError(QStringLiteral("La transacción no ha sido iniciada"));
            // Looked at again inside the unit of work: another workstation may have ordered the
            // line since the launch began.
            if (!almacen::PrimerValor(lz::SentenciaPedidoDeLinea(oferta, lineaOferta)).trimmed().isEmpty()) {
                yaPedida = true;
            } else {
                std::unique_ptr<TKRMTable> lineas = lz::AbrirTabla(QStringLiteral("LPEDIDO"));
                lineas->SetRange({TVarRec(NumeroRegistro)}, {TVarRec(NumeroRegistro)});
                lineas->Append();
                lineas->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(NumeroRegistro);
                lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(Linea);
                lz::Copiar(Table2, lineas.get(), QStringLiteral("CodigoCliente"), QStringLiteral("CodigoCliente"));
                lineas->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Fecha));
                lz::Copiar(Table2, lineas.get(), QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoArticulo"));
                // The article's notice is shown once the unit of work has ended.
                const almacen::Respuesta aviso = almacen::Ejecutar(
                    QStringLiteral("SELECT TextoAviso FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo), QStringLiteral("Silenciosa"));
                if (!aviso.fallo) avisoArticulo = aviso.texto;
                for (const char *campo : {"Descripcion", "DescripcionAmpliada", "Cantidad", "Version", "FechaEntrega", "Precio", "Dto1",
                                          "Dto2", "Dto3", "PorcentajeIVA", "PorcentajeRgo"})
                    lz::Copiar(Table2, lineas.get(), QString::fromLatin1(campo), QString::fromLatin1(campo));
                lineas->FieldByName(QStringLiteral("Importe"))
                    ->SetAsFloat(MDAlmacen->CalculaImporteLinea(numero("Cantidad"), numero("Precio"), numero("Dto1"), numero("Dto2"),
                                                                numero("Dto3"), EnteroCampo(Table1, QStringLiteral("CodigoMoneda"))));
                lineas->FieldByName(QStringLiteral("NumeroOferta"))->SetAsInteger(oferta);
                lineas->FieldByName(QStringLiteral("LineaOferta"))->SetAsInteger(lineaOferta);
                lineas->FieldByName(QStringLiteral("Estado"))->SetAsString(lz::TextoParametro(MDPedidos->Parametros, "SituacionPedido"));
                lineas->Post();
                // The offer line is accepted with its order line.
                const almacen::Respuesta r = almacen::Ejecutar(
                    QStringLiteral("UPDATE LOFERTA SET Estado = 'Aceptada' WHERE NumeroOferta = ") + almacen::Literal(QString::number(oferta))
                        + QStringLiteral(" AND Linea = ") + almacen::Literal(QString::number(lineaOferta)),
                    QStringLiteral("Silenciosa"));
                if (almacen::EsFallo(r)) throw EDatabaseError(QStringLiteral("¡ El estado de la oferta no ha sido actualizado !"));
                grabada = unidad.Confirmar();
            }
        } catch (const ENoDisponible &) {
            throw;
        } catch (const std::exception &e) {
            // The offer line's state could not be written: its order line is not kept either.
            if (ExceptionMessage(e).contains(QLatin1String("El estado de la oferta"))) {
                MensajeSegunSilencio(QStringLiteral("¡ El estado de la oferta no ha sido actualizado !"));
                return false;
            }
        }
    }
    if (yaPedida) {
        MensajeSegunSilencio(QStringLiteral("La línea ") + QString::number(lineaOferta) + QStringLiteral(" ya tiene pedido asociado."));
        return false;
    }
    if (!grabada) {
        MensajeSegunSilencio(QStringLiteral("¡ La Línea de Pedido ") + QString::number(Linea) + QStringLiteral(" ya existe !"));
        return false;
    }
    if (!avisoArticulo.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido de Cliente:"), avisoArticulo);
    // The offer's state follows its lines; the grid shows the accepted line.
    if (MDOfertas) MDOfertas->AsignaEstadoOferta(oferta);
    TModuloDatos::RefrescarTabla(Table2);
    RefrescarCabecera();
    lz::IrALinea(*this, lineaOferta);
    return true;
}

// ---- Denial and the multiple selection -------------------------------------------------------

void TfOCLIOFER::pbRechazar_DenegarLineasClick(QObject *)
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1) || EnEdicion(Table1) || EnEdicion(Table2)) return;
    if (lz::Respuesta(QStringLiteral("¿Está seguro de querer denegar las líneas solicitadas y ofertadas?")) != QLatin1String("SI")) return;
    const int oferta = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    almacen::Ejecutar(QStringLiteral("UPDATE LOFERTA   SET Estado = 'Denegada'   WHERE NumeroOferta=")
                      + almacen::Literal(QString::number(oferta)) + QStringLiteral(" AND Estado IN ('Solicitada','Ofertada')"));
    if (MDOfertas) MDOfertas->AsignaEstadoOferta(oferta);
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

void TfOCLIOFER::SeleccionMultipleLineas1Click(QObject *)
{
    TDBGridOptions opciones = DBGrid1->Options();
    if (opciones.testFlag(TDBGridOption::dgMultiSelect)) {
        DBGrid1->SelectedRows().Clear();
        opciones &= ~TDBGridOptions(TDBGridOption::dgMultiSelect);
    } else {
        opciones |= TDBGridOption::dgMultiSelect;
    }
    DBGrid1->SetOptions(opciones);
}
