// The creation of the general data module: its tables opened, the first administrator of an
// empty user table and, with an active company, the general parameters and what is computed
// from them (display masks, tax rates, base currency), the company tables and the user's
// operator.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduParametrosDefecto.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/FontDialog.h"

#include <QFont>
#include <QStringList>

using namespace genemodu;

int DecimalesMonedaBase = 0;
double CambioMonedaBase = 1;
QString AbreviaturaMonedaBase;
QString DescripcionMonedaBase;

namespace {

// The code of the administrator made for an empty user table. It is created without a key:
// the login has the user choose one at the first access.
constexpr int kCodigoAdministradorInicial = 1;

} // namespace

void TModuloDatos::ModuloDatosCreate(QObject *)
{
    // 1. Caches and flags.
    BufferDatabaseTXT.Clear();
    BufferActivado = false;
    BufferGeneral.Clear();
    EsEliminacionMultiple = false;
    CodigoOperario = 0;
    for (int i = 0; i < 6; ++i) PorcentajeIVA[i] = PorcentajeRgo[i] = 0;
    PlantillasNumericas[0] = QStringLiteral("#,###.##");

    // 2. The font dialog starts at the application's font, scaled like the screen (as it is
    // without the kernel form).
    QFont fuente = FontDialog1->Font();
    fuente.setFamily(FuenteAplicacion.family());
    if (FuenteAplicacion.pointSize() > 0)
        fuente.setPointSize(HooksGenemodu().scaleValue ? HooksGenemodu().scaleValue(FuenteAplicacion.pointSize()) : FuenteAplicacion.pointSize());
    FontDialog1->SetFont(fuente);

    // 3. The module's tables with a table name, opened by the kernel (which creates missing
    // ones); without the kernel form the module opens them itself.
    const QString general = DatabaseQuery(QStringLiteral("DatabaseGeneral"));
    Usuario->SetDatabaseName(general);
    Empresa->SetDatabaseName(general);
    IncAplicacion->SetDatabaseName(general);
    if (const auto &abrir = HooksGenemodu().abrirTablasForm) abrir(this);

    // 4. The first administrator of an empty user table.
    if (Usuario->Active() || AbrirEIniciarTablaOK(Usuario)) {
        if (EsTablaVacia(Usuario)) {
            try {
                Usuario->Append();
                Usuario->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(kCodigoAdministradorInicial);
                Usuario->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Administrador"));
                Usuario->FieldByName(QStringLiteral("Categoria"))->SetAsString(QStringLiteral("Administrador"));
                Usuario->Post();
                CodigoUsuarioActual = kCodigoAdministradorInicial;
            } catch (const std::exception &) {
                try {
                    Usuario->Cancel();
                } catch (...) {
                }
                MensajeSegunSilencio(QStringLiteral("¡Imposible definir el usuario administrador!"));
            }
        }
    }

    // 5.
    IncAplicacion->Close();

    // 6. The company part, for a program that uses it and an active company.
    const bool sinEmpresa = EsProgramaEnEjecucion(QStringLiteral("KRMVEX.EXE"))
        || EsProgramaEnEjecucion(QStringLiteral("ZAPELIN.EXE")) || EsProgramaEnEjecucion(QStringLiteral("Dorvantix.EXE"))
        || CodigoEmpresaActual == 0;
    if (!sinEmpresa) {
        // 7.
        bool posicionada = false;
        try {
            posicionada = (Empresa->Active() || AbrirEIniciarTablaOK(Empresa)) && Empresa->FindKey({Variant(CodigoEmpresaActual)});
        } catch (const std::exception &) {
            posicionada = false;
        }
        if (!posicionada) MensajeSegunSilencio(QStringLiteral("¡No ha sido posible posicionar el objeto de la tabla EMPRESA!"));

        // 8.
        const QString empresa = DatabaseQuery(QStringLiteral("Database"));
        ParamGenerales->SetDatabaseName(empresa);
        ParamGenerales->SetTableName(NombreTablaReal(QStringLiteral("PARAGENE")));
        AbrirEIniciarTablaOK(ParamGenerales);
        // A company's first activation writes its row of defaults; the row is read back after
        // the post.
        if (ParamGenerales->Active() && EsTablaVacia(ParamGenerales)) {
            try {
                AgregarParamGeneralesPorDefecto(ParamGenerales, PlantillasNumericas[0]);
                RefrescarTabla(ParamGenerales);
            } catch (const std::exception &e) {
                MensajeSegunSilencio(QString::fromUtf8(e.what()));
            }
        }

        // 9. Display masks.
        QString mascaras[6];
        QString campos[5];
        for (int n = 1; n <= 5; ++n) campos[n - 1] = ListasPlantillas[n].join(QStringLiteral("\r\n"));
        CalcularPlantillasNumericas(TextoCampoSiExiste(ParamGenerales, QStringLiteral("PlantillaNumericaStd")),
                                    TextoCampoSiExiste(ParamGenerales, QStringLiteral("PlantillaNumericaExt")), mascaras, campos);
        for (int n = 0; n <= 5; ++n) PlantillasNumericas[n] = mascaras[n];
        for (int n = 1; n <= 5; ++n) {
            QStringList lista = campos[n - 1].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            lista.sort();
            lista.removeDuplicates();
            ListasPlantillas[n] = lista;
        }

        // 10. Tax rates.
        for (int n = 1; n <= 5; ++n) {
            PorcentajeIVA[n] = RealCampoSiExiste(ParamGenerales, QStringLiteral("Iva") + QString::number(n));
            PorcentajeRgo[n] = RealCampoSiExiste(ParamGenerales, QStringLiteral("Recargo") + QString::number(n));
        }

        // 11. Company tables.
        const std::pair<TKRMTable *, const char *> tablas[] = {
            {Responsabilidad, "RESPDOC"}, {GATablas, "GRANTAB"}, {GAnalisis, "GRANALIS"},
            {RegistroAccesos, "REGACCES"}, {Moneda, "MONEDA"}};
        for (const auto &[tabla, nombre] : tablas) {
            tabla->SetDatabaseName(empresa);
            tabla->SetTableName(NombreTablaReal(QString::fromLatin1(nombre)));
            AbrirEIniciarTablaOK(tabla);
        }
        DSMoneda->SetDataSet(Moneda);

        // 12.
        ParamGeneralesAfterPost(ParamGenerales);

        // 13. The user's operator, outside the model database.
        TKRMDatabase *database = ConexionKernel(QStringLiteral("Database"));
        if (database && database->DatabaseName() != AliasBaseDatosModelo) {
            const QString r = EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo FROM OPERARIO WHERE CodigoUsuario = ")
                                                       + Entrecomillar(QString::number(CodigoUsuarioActual)),
                                                   QStringLiteral("Database"), QString());
            bool ok = false;
            const int codigo = r.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt(&ok);
            CodigoOperario = ok ? codigo : 0;
        }
    }

    // 14. The list of grids with moved columns starts empty.
    HayQueEsperarALaListaRejillasCambiadas = true;
    ListaRejillasCambiadas.Clear();
    HayQueEsperarALaListaRejillasCambiadas = false;
    // Translated texts, the user's configuration and search tables reach the kernel.
    EnlazarTextosYConfiguracion();
    // The kernel and the standard handlers reach the access and program services.
    EnlazarServiciosAcceso(true);
    // The standard keys and deletions reach the record buffer, duplication and satellites.
    EnlazarServiciosRegistros(true);
    ModuloDatosActivo = true;
}

void TModuloDatos::ParamGeneralesAfterPost(TDataSet *)
{
    DecimalesMonedaBase = 0;
    CambioMonedaBase = 1;
    AbreviaturaMonedaBase.clear();
    DescripcionMonedaBase.clear();
    if (!ParamGenerales->Active() || !Moneda->Active()) return;
    try {
        const int codigo = int(RealCampoSiExiste(ParamGenerales, QStringLiteral("CodigoMonedaBase")));
        if (!Moneda->FindKey({Variant(codigo)})) return;
        DecimalesMonedaBase = int(RealCampoSiExiste(Moneda, QStringLiteral("Decimales")));
        CambioMonedaBase = RealCampoSiExiste(Moneda, QStringLiteral("Cambio"));
        AbreviaturaMonedaBase = TextoCampoSiExiste(Moneda, QStringLiteral("Abreviatura"));
        DescripcionMonedaBase = TextoCampoSiExiste(Moneda, QStringLiteral("Descripcion"));
    } catch (const std::exception &) {
        DecimalesMonedaBase = 0;
        CambioMonedaBase = 1;
        AbreviaturaMonedaBase.clear();
        DescripcionMonedaBase.clear();
    }
}
