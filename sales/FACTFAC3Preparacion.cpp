// TfFACTFAC3: preparation of the invoices of the selection. Each invoice row of Temporal makes a
// TMPFactura row; each delivery-note row completes it with the note's data, charges and dates;
// each line row copies its delivery-note line into TMPLAlbaran under the invoice's temporary
// number. The amounts of every prepared invoice follow.
#include "sales/FACTFAC3.h"
#include "sales/FACTFAC3Campos.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "sales/Factmodu.h"

#include <QList>

#include <optional>
#include <utility>

namespace {

// Columns of the delivery note that the invoice takes over (the last note in key order stands).
const char *const kCamposAlbaran[] = {
    "Nombre",          "RazonSocial",         "Direccion",           "CodigoPostal",        "Poblacion",
    "Provincia",       "Pais",                "CodigoPais",          "CIF",                 "CodigoAgente",
    "CodigoResponsableCuenta", "CodigoFPago", "CodigoAgrupacion",    "CodigoMoneda",        "Cambio",
    "DtoPPago",        "RgoFinanciacion",     "DtoComercial",        "DtoEspecial",         "PorcentajeIVAPortes",
    "PorcentajeRgoPortes", "CodigoEntidad",   "CodigoSucursal",      "DigitosControl",      "NumeroCuenta",
    "CodigoIBAN",      "CodigoSWIFT",         "PorcentajeRetencionIRPF", "TipoFacturaRectificativa",
    "ClaveTipoFactura", "EsFacturaTerceros",  "NumeroFacturaAuxiliar",
};

// Postal data of a billing customer or address.
const char *const kCamposPostales[] = {"Nombre", "RazonSocial", "Direccion", "CodigoPostal",
                                       "Poblacion", "Provincia", "Pais", "CodigoPais"};

// The names of a list of columns.
template <size_t N>
QStringList Nombres(const char *const (&Campos)[N])
{
    QStringList nombres;
    for (const char *c : Campos) nombres << QString::fromLatin1(c);
    return nombres;
}

// Both lists' names, made once.
const QStringList &CamposAlbaran()
{
    static const QStringList nombres = Nombres(kCamposAlbaran);
    return nombres;
}

const QStringList &CamposPostales()
{
    static const QStringList nombres = Nombres(kCamposPostales);
    return nombres;
}

// Copies a column when both sides have it.
void CopiarCampo(const TDataSet *Origen, TDataSet *Destino, const QString &Campo)
{
    const TField *origen = Origen->FindField(Campo);
    TField *destino = Destino->FindField(Campo);
    if (origen && destino) destino->SetValue(origen->Value());
}

// The places of a list's columns in the data sets a copy goes from and to, kept between copies.
struct PosicionesCopia
{
    QList<qsizetype> Origen, Destino;
};

// Copies each column of the list that both sides have.
void CopiarCampos(const TDataSet *Origen, TDataSet *Destino, const QStringList &Campos, PosicionesCopia &Posiciones)
{
    if (Posiciones.Origen.size() != Campos.size()) Posiciones = {QList<qsizetype>(Campos.size(), -1), QList<qsizetype>(Campos.size(), -1)};
    for (qsizetype i = 0; i < Campos.size(); ++i) {
        const TField *origen = facturacion::CampoEnPosicion(Origen, Campos.at(i), Posiciones.Origen[i]);
        TField *destino = origen ? facturacion::CampoEnPosicion(Destino, Campos.at(i), Posiciones.Destino[i]) : nullptr;
        if (destino) destino->SetValue(origen->Value());
    }
}

// The columns the preparation reads of each row of the selection (Seleccion), of the invoice
// being prepared (Cabecera) and of the other tables (Otras), their places kept between rows.
enum class Lectura { Seleccion, Cabecera, Otras };
facturacion::PosicionesLiterales &Posiciones(Lectura De)
{
    thread_local facturacion::PosicionesLiterales posiciones[3];
    return posiciones[int(De)];
}

double Real(const TDataSet *Tabla, const char *Campo)
{
    return Posiciones(Lectura::Otras).Real(Tabla, Campo);
}

QString Texto(const TDataSet *Tabla, const char *Campo)
{
    return Posiciones(Lectura::Otras).Texto(Tabla, Campo);
}

// A column of the selection's row, which the row cannot do without.
int EnteroSeleccion(const TDataSet *Temporal, const char *Campo)
{
    return Posiciones(Lectura::Seleccion).Requerido(Temporal, Campo)->AsInteger();
}

// The invoice's number in the invoice row being prepared.
int NumeroCabecera(const TDataSet *TMPFactura)
{
    return Posiciones(Lectura::Cabecera).Requerido(TMPFactura, "NumeroFactura")->AsInteger();
}

// The invoice's list of corrected invoices with the note's added: taken whole while the
// invoice has none, appended after a "," when not listed yet; a note without one adds nothing.
QString ListaRectificadas(const QString &Factura, const QString &Albaran)
{
    QString lista = Factura;
    if (lista.isEmpty()) lista = Albaran;
    else if (!Albaran.isEmpty()
             && !(u',' + lista + u',').contains(u',' + Albaran + u','))
        lista += u',' + Albaran;
    while (lista.contains(QLatin1String(",,"))) lista.replace(QStringLiteral(",,"), QStringLiteral(","));
    return lista;
}

// The message of a delivery-note line that could not be prepared under its invoice.
void MensajeLineaNoPreparada(int NumeroAlbaran, int NumeroFactura, const std::exception &e)
{
    MensajeSegunSilencio(QStringLiteral("¡El albarán ") + QString::number(NumeroAlbaran)
                         + QStringLiteral(" no ha podido ser marcado con la factura ") + QString::number(NumeroFactura)
                         + QStringLiteral("! ") + QStringLiteral("Motivo: ") + QString::fromUtf8(e.what()));
}

} // namespace

// Cash movements of the kind "Anticipo" carry the note's number as their effect number. 0 when
// the statement fails or finds none. The statement's text is the same for every note of every
// module: the kernel keeps it prepared and binds each note.
double TfFACTFAC3::AnticiposPuntoVenta(int NumeroAlbaran)
{
    static const QString sentencia =
        QStringLiteral("SELECT SUM(e.Importe) FROM EFECTIVO e      JOIN ALBARAN a ON a.NumeroAlbaran = e.NumeroEfecto "
                       "WHERE e.Tipo = 'Anticipo' AND       e.NumeroEfecto = :NumeroAlbaran");
    bool fallida = false;
    const QString resultado = EjecutarSentenciaSQLConValores(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"),
                                                             {{QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran)}}, fallida);
    return fallida ? 0 : ConvertirTextoEnReal(resultado.trimmed(), QString());
}

void TfFACTFAC3::PrepararFacturas(const QString &Opciones)
{
    // The currency decimals, the notes' charges and the selection's rows each invoice reads
    // hold for it until this preparation ends.
    struct Preparacion
    {
        TfFACTFAC3 &modulo;
        explicit Preparacion(TfFACTFAC3 &m) : modulo(m) { Terminar(); modulo.Preparando = true; }
        ~Preparacion() { Terminar(); }
        void Terminar()
        {
            modulo.Preparando = false;
            modulo.MonedaFacturaPreparada = {};
            modulo.CargosFacturaPreparada.Vaciar();
            modulo.SeleccionRecorrida.Vaciar();
        }
    } preparacion(*this);
    QString tipoPortes;
    bool lineas = false;
    double fecha = 0;
    // The invoice row appended and not posted yet: its first delivery note completes it and
    // one write stores both. A note that cannot complete it leaves the header alone.
    bool pendiente = false;
    int numeroPendiente = 0, clientePendiente = 0;
    const auto anadirCabecera = [this](int numero, int cliente) {
        TMPFactura->Append();
        const auto campo = [this](const char *nombre) { return Posiciones(Lectura::Cabecera).Requerido(TMPFactura, nombre); };
        campo("NumeroFactura")->SetAsInteger(numero);
        campo("CodigoCliente")->SetAsInteger(cliente);
        campo("ImporteBruto")->SetAsFloat(0);
        campo("Contabilizada")->SetAsString(QStringLiteral("NO"));
        campo("ContabilizadaComisiones")->SetAsString(QStringLiteral("NO"));
        campo("EnviadaEMail")->SetAsString(QStringLiteral("NO"));
        campo("EmpresaContable")->SetAsInteger(EmpresaContable);
        campo("Anticipo")->SetAsString(FacturacionAnticipo ? QStringLiteral("SI") : QStringLiteral("NO"));
        campo("NumeroFacturaReal")->SetAsInteger(0);
    };
    // The pending invoice row given up, with the reason it could not be written.
    const auto cabeceraNoGrabada = [&](const std::exception &e) {
        if (TMPFactura->State() != TDataSetState::dsBrowse) TMPFactura->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡La factura ") + QString::number(numeroPendiente)
                             + QStringLiteral(" no ha podido ser grabada!. ")
                             + QStringLiteral("Asegúrese de que no hay otro proceso de facturación activo. ")
                             + QStringLiteral("Motivo: ") + QString::fromUtf8(e.what()));
    };
    // Posts the pending invoice row; false, with the message, when it cannot be written.
    const auto grabarCabecera = [&]() {
        if (!pendiente) return true;
        pendiente = false;
        try {
            if (TMPFactura->State() != TDataSetState::dsInsert) anadirCabecera(numeroPendiente, clientePendiente);
            TMPFactura->Post();
            return true;
        } catch (const std::exception &e) {
            cabeceraNoGrabada(e);
            return false;
        }
    };
    // The walk stands for the amounts' read of each invoice's rows when it goes over the whole
    // selection in its key's order: no filter, and no range but the one on the selection's mark.
    const QStringList &clave = Temporal->NombresCamposIndiceLista();
    const TField *marca = Temporal->FindField(QStringLiteral("ControlDeshacer"));
    const QString rango = Temporal->Range();
    SeleccionRecorrida.Empezar(marca && !Temporal->Filtered() && clave.size() >= 2
                               && clave.at(0).compare(QLatin1String("ControlDeshacer"), Qt::CaseInsensitive) == 0
                               && clave.at(1).compare(QLatin1String("NumeroFactura"), Qt::CaseInsensitive) == 0
                               && (rango.isEmpty() || rango == u'(' + clave.at(0) + QStringLiteral(" = ") + Entrecomillar(QStringLiteral("*")) + u')'));
    const auto interrumpir = [this] {
        SeleccionRecorrida.Interrumpir();
        return true;
    };
    // A note's lines are written together once its rows are walked, before anything else of
    // the walk is written or said.
    QList<LineaPreparada> lineasPreparadas;
    ColumnasLineaPreparada columnasLinea;
    const auto grabarLineas = [&] { GrabarLineasPreparadas(lineasPreparadas); };
    // The first invoice's row, completed in the new row by its first note, waits for the walk's
    // end: when the walk holds no other note or invoice, it is posted once with its amounts,
    // after its lines (nothing reads it while they are written). Any other note or invoice
    // posts it first, as the header of a note walked; its note's lines go with it when it
    // cannot be written.
    bool diferida = false;
    int facturasRecorridas = 0;
    const auto grabarDiferida = [&] {
        if (!diferida) return true;
        diferida = false;
        if (grabarCabecera()) return true;
        lineasPreparadas.clear();
        return false;
    };
    // The walk ends on the last row of the selection just read, without asking for more.
    try {
        for (Temporal->PrimeraFilaLeida(); !Temporal->Eof(); Temporal->Next()) {
            const int albaran = EnteroSeleccion(Temporal, "NumeroAlbaran");
            const int linea = EnteroSeleccion(Temporal, "Linea");
            const int numero = EnteroSeleccion(Temporal, "NumeroFactura");
            if (marca && marca->AsString() == QLatin1String("*")) SeleccionRecorrida.Anotar(numero, albaran, linea);
            if (linea == 0) {
                if (!grabarDiferida() && interrumpir()) break;
                grabarLineas();
            }
            if (albaran == 0 && linea == 0) {
                ++facturasRecorridas;
                if (!grabarCabecera() && interrumpir()) break;
                numeroPendiente = numero;
                clientePendiente = EnteroSeleccion(Temporal, "CodigoClienteFactura");
                pendiente = true;
                try {
                    anadirCabecera(numeroPendiente, clientePendiente);
                } catch (const std::exception &) {
                    if (TMPFactura->State() != TDataSetState::dsBrowse) TMPFactura->Cancel();
                    if (!grabarCabecera() && interrumpir()) break;
                }
                fecha = 0;
                tipoPortes.clear();
            } else if (linea == 0) {
                if (pendiente && numero != numeroPendiente && !grabarCabecera() && interrumpir()) break;
                PrepararAlbaran(tipoPortes, fecha);
                if (pendiente && facturasRecorridas == 1 && TMPFactura->State() == TDataSetState::dsInsert
                    && NumeroCabecera(TMPFactura) == numeroPendiente)
                    diferida = true;
                else if (!grabarCabecera() && interrumpir())
                    break;
            } else {
                PrepararLinea(lineasPreparadas, columnasLinea);
                lineas = true;
            }
            if (Temporal->EnUltimaFilaLeida()) break;
        }
    } catch (...) {
        grabarDiferida();
        grabarLineas();
        throw;
    }
    // The invoice whose amounts its header was written with.
    std::optional<int> calculada;
    // Its header was written past the rows the table holds.
    bool cabeceraSinLeer = false;
    if (diferida) {
        diferida = false;
        pendiente = false;
        QList<std::pair<int, int>> escritas;
        GrabarLineasPreparadas(lineasPreparadas, &escritas);
        // The prepared lines were written past the rows the table holds: it reads them once.
        if (lineas) TMPLAlbaran->Refresh();
        try {
            if (CalcularImportesComun(Opciones, ModalidadIVASerieFacturacion == QLatin1String("IVA Incluido"), false)) {
                try {
                    // Nothing hooks the table's new rows: the row goes in as one bound insert of
                    // the values a post would write, and is read with the first window below.
                    if (TMPFactura->State() == TDataSetState::dsInsert && TMPFactura->AltaSinManejadores()) {
                        TMPFactura->InsertarFila([](const TField *campo) { return campo->Value(); });
                        TMPFactura->Cancel();
                        cabeceraSinLeer = true;
                    } else {
                        TMPFactura->Post();
                    }
                    calculada = numeroPendiente;
                } catch (const std::exception &e) {
                    // Nothing of the invoice stays: its lines written go with it.
                    cabeceraNoGrabada(e);
                    interrumpir();
                    for (const auto &[albaran, linea] : std::as_const(escritas))
                        EjecutarEnTablaTrabajo(TMPLAlbaran,
                                               QStringLiteral("DELETE FROM ") + NombreServidorTabla(TMPLAlbaran)
                                                   + QStringLiteral(" WHERE NumeroAlbaran = :Albaran AND Linea = :Linea"),
                                               {{QStringLiteral("Albaran"), Variant(albaran)}, {QStringLiteral("Linea"), Variant(linea)}});
                    if (!escritas.isEmpty()) TMPLAlbaran->Refresh();
                }
            }
        } catch (...) {
            if (TMPFactura->State() != TDataSetState::dsBrowse) TMPFactura->Cancel();
            throw;
        }
    } else {
        grabarLineas();
        grabarCabecera();
        // The prepared lines were written past the rows the table holds: it reads them once.
        if (lineas) TMPLAlbaran->Refresh();
    }

    QList<int> facturas;
    const auto primeraFactura = [&] {
        if (!cabeceraSinLeer) {
            TMPFactura->PrimeraFilaLeida();
            return;
        }
        // The table stands at its beginning without the row written: the first window is read
        // again (a table held whole reads its rows again).
        const quint64 leidas = TMPFactura->VentanasLeidas();
        TMPFactura->SetBof(false);
        TMPFactura->PrimeraFilaLeida();
        if (TMPFactura->VentanasLeidas() == leidas) {
            TMPFactura->Refresh();
            TMPFactura->First();
        }
    };
    for (primeraFactura(); !TMPFactura->Eof(); TMPFactura->Next()) {
        facturas << NumeroCabecera(TMPFactura);
        if (TMPFactura->EnUltimaFilaLeida()) break;
    }
    for (int numero : facturas)
        if (numero != calculada) CalcularImportes(numero, Opciones);
}

void TfFACTFAC3::PrepararAlbaran(QString &TipoPortesFactura, double &FechaFactura)
{
    const int numeroAlbaran = EnteroSeleccion(Temporal, "NumeroAlbaran");
    const int numeroFactura = EnteroSeleccion(Temporal, "NumeroFactura");
    // The invoice row its caller appended for this note is completed before its first post.
    const bool nueva = TMPFactura->State() == TDataSetState::dsInsert
        && NumeroCabecera(TMPFactura) == numeroFactura;
    if (!Albaran->FindKey({Variant(numeroAlbaran)}) || (!nueva && !TMPFactura->FindKey({Variant(numeroFactura)}))) return;
    // The invoice's bases take the note's charges as its header does, from this reading.
    if (Preparando) CargosFacturaPreparada.Anotar(numeroFactura, numeroAlbaran, facturacion::CargoDe(Albaran));
    try {
        ModuloDatosRequerido("TModuloDatos.DecimalesMoneda");
        if (!nueva) TMPFactura->Edit();
        const auto campo = [this](const char *nombre) { return Posiciones(Lectura::Cabecera).Requerido(TMPFactura, nombre); };

        // Invoice date and time.
        const double fechaAlbaran = Albaran->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        const auto tomarAlbaran = [&] {
            CopiarCampo(Albaran, TMPFactura, QStringLiteral("Fecha"));
            CopiarCampo(Albaran, TMPFactura, QStringLiteral("Hora"));
            FechaFactura = fechaAlbaran;
        };
        if (FechaFacturacion == QLatin1String("Fecha Albaran")) {
            tomarAlbaran();
        } else if (FechaFacturacion == QLatin1String("Fecha Primer Albaran")) {
            if (FechaFactura == 0) tomarAlbaran();
        } else if (FechaFacturacion == QLatin1String("Fecha Ultimo Albaran")) {
            if (fechaAlbaran > FechaFactura) tomarAlbaran();
        } else {
            campo("Fecha")->SetAsDateTime(ConvertirTextoEnRealSimple(FechaFacturacion));
            campo("Hora")->SetAsDateTime(ConvertirTextoEnRealSimple(HoraFacturacion));
        }

        static PosicionesCopia posicionesAlbaran;
        CopiarCampos(Albaran, TMPFactura, CamposAlbaran(), posicionesAlbaran);

        const QString tipoPortesAlbaran = Texto(Albaran, "TipoPortes");
        if (TipoPortesFactura != QLatin1String("En Factura")) TipoPortesFactura = tipoPortesAlbaran;
        campo("TipoPortes")->SetAsString(TipoPortesFactura);

        const int decimales = DecimalesMonedaPreparada(numeroFactura, campo("CodigoMoneda")->AsInteger());
        const auto acumular = [&](const char *nombre, double valor) {
            campo(nombre)->SetAsFloat(RedondearDecimales(decimales, campo(nombre)->AsFloat() + valor));
        };
        acumular("ImporteEmbalaje", Real(Albaran, "ImporteEmbalaje"));
        if (tipoPortesAlbaran == QLatin1String("En Factura")) acumular("ImportePortes", Real(Albaran, "ImportePortes"));
        acumular("Seguros", Real(Albaran, "Seguros"));
        acumular("Fletes", Real(Albaran, "Fletes"));
        const double anticiposTPV = AnticiposPuntoVenta(numeroAlbaran);
        acumular("ImporteAnticipo", Real(Albaran, "ImporteAnticipo") + anticiposTPV);

        campo("NumeroFacturaRectificada")
            ->SetAsString(ListaRectificadas(campo("NumeroFacturaRectificada")->AsString(),
                                            Texto(Albaran, "NumeroFacturaRectificada")));

        // Billing data of the invoice customer.
        const int clienteFactura = EnteroSeleccion(Temporal, "CodigoClienteFactura");
        const int clienteAlbaran = EnteroSeleccion(Temporal, "CodigoCliente");
        if (Cliente->FindKey({Variant(clienteFactura)})) {
            if (!Texto(Albaran, "CodigoDireccionEnvio").isEmpty() || clienteFactura != clienteAlbaran) {
                static PosicionesCopia posicionesCliente;
                CopiarCampos(Cliente, TMPFactura, CamposPostales(), posicionesCliente);
                CopiarCampo(Cliente, TMPFactura, QStringLiteral("CIF"));
            }
            if (campo("CIF")->AsString().isEmpty()) CopiarCampo(Cliente, TMPFactura, QStringLiteral("CIF"));
            CopiarCampo(Cliente, TMPFactura, QStringLiteral("Origen"));
            if (Direccion->FindKey({Variant(clienteFactura), Variant(QStringLiteral("1"))})
                && Texto(Direccion, "Tipo") == QLatin1String("Factura")) {
                static PosicionesCopia posicionesDireccion;
                CopiarCampos(Direccion, TMPFactura, CamposPostales(), posicionesDireccion);
                if (!Texto(Direccion, "CIF").isEmpty()) CopiarCampo(Direccion, TMPFactura, QStringLiteral("CIF"));
            }
        }

        if (!FechaInicioPeriodo.isEmpty()) {
            campo("FechaInicioPeriodo")->SetAsDateTime(ConvertirTextoEnRealSimple(FechaInicioPeriodo));
            campo("FechaFinalPeriodo")->SetAsDateTime(ConvertirTextoEnRealSimple(FechaFinalPeriodo));
        } else {
            campo("FechaInicioPeriodo")->SetAsDateTime(fechaAlbaran);
            campo("FechaFinalPeriodo")->SetAsDateTime(fechaAlbaran);
        }
        if (!nueva) TMPFactura->Post();
    } catch (const std::exception &) {
        if (TMPFactura->State() != TDataSetState::dsBrowse) TMPFactura->Cancel();
    }
}

void TfFACTFAC3::PrepararLinea(QList<LineaPreparada> &Lineas, ColumnasLineaPreparada &Columnas)
{
    const int numeroAlbaran = EnteroSeleccion(Temporal, "NumeroAlbaran");
    const int linea = EnteroSeleccion(Temporal, "Linea");
    const int numeroFactura = EnteroSeleccion(Temporal, "NumeroFactura");
    if (!SituarLineaAlbaran(numeroAlbaran, linea)) return;
    try {
        const qsizetype valores = TMPLAlbaran->FieldDefs().Count();
        if (Columnas.Valores != valores || Columnas.Destino != TMPLAlbaran->Fields() || Columnas.Origen != LAlbaran->Fields()) {
            Columnas = {};
            const bool provisional = MDFacturacion
                && TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("ModalidadFacturacion")).contains(QLatin1String("Provisional"));
            const QString campoFactura = provisional ? QStringLiteral("NumeroFacturaProvisional") : QStringLiteral("NumeroFactura");
            for (const TField *campo : TMPLAlbaran->Fields()) {
                const int c = campo->FieldNo() - 1;
                if (campo->FieldKind() != TFieldKind::fkData || c < 0 || c >= valores) continue;
                if (campo->FieldName().compare(campoFactura, Qt::CaseInsensitive) == 0)
                    Columnas.Columnas.append({c, nullptr});
                else if (const TField *origen = facturacion::CampoHomonimo(LAlbaran, campo))
                    Columnas.Columnas.append({c, origen});
            }
            Columnas.Destino = TMPLAlbaran->Fields();
            Columnas.Origen = LAlbaran->Fields();
            Columnas.Valores = valores;
        }
        // The delivery-note line as it was read, column by column, under the invoice's number.
        LineaPreparada preparada{numeroAlbaran, linea, numeroFactura, QList<Variant>(valores, Variant::null())};
        for (const ColumnasLineaPreparada::Columna &c : std::as_const(Columnas.Columnas))
            preparada.Valores[c.Posicion] = c.Origen ? c.Origen->Value() : Variant(numeroFactura);
        Lineas.append(std::move(preparada));
    } catch (const std::exception &e) {
        MensajeLineaNoPreparada(numeroAlbaran, numeroFactura, e);
    }
}

void TfFACTFAC3::GrabarLineasPreparadas(QList<LineaPreparada> &Lineas, QList<std::pair<int, int>> *Escritas)
{
    const QList<LineaPreparada> lineas = std::exchange(Lineas, {});
    if (lineas.isEmpty()) return;
    const auto valor = [](const LineaPreparada &l, const TField *campo) {
        return l.Valores.value(campo->FieldNo() - 1, Variant::null());
    };
    const auto escrita = [Escritas](const LineaPreparada &l) {
        if (Escritas) Escritas->append({l.Albaran, l.Linea});
    };
    qsizetype escritas = 0;
    try {
        TMPLAlbaran->InsertarFilas(
            lineas.size(), [&](qsizetype fila, const TField *campo) { return valor(lineas.at(fila), campo); }, &escritas);
        for (const LineaPreparada &l : lineas) escrita(l);
        return;
    } catch (const std::exception &) {
        // the refused statement wrote none of its lines: each goes again on its own
    }
    for (qsizetype i = 0; i < escritas && i < lineas.size(); ++i) escrita(lineas.at(i));
    for (qsizetype i = escritas; i < lineas.size(); ++i) {
        const LineaPreparada &l = lineas.at(i);
        try {
            TMPLAlbaran->InsertarFila([&](const TField *campo) { return valor(l, campo); });
            escrita(l);
        } catch (const std::exception &e) {
            MensajeLineaNoPreparada(l.Albaran, l.Factura, e);
        }
    }
}
