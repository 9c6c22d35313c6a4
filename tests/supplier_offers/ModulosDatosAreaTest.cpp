// The area data modules created at a company's activation: order, globals, parameter tables,
// the launch form, their release by the kernel and their creation for another company.
#include "../genew/EmpresaActivaPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "edi/ODETMODU.h"
#include "edi/ODETMODX.h"
#include "genew/datos/KRMTable.h"
#include "personnel/Nomimodu.h"
#include "personnel/PRIMMODU.h"
#include "personnel/Presmodu.h"
#include "personnel/PresmodX.h"
#include "production/CALIMODU.h"
#include "production/FABRMODU.h"
#include "production/PRODLANZ.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"
#include "sales/Factmodu.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "supplier_offers/ModulosDatosArea.h"
#include "offers/Opromodu.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/Almamodu.h"

#include <QPointer>

namespace {

// Every global the creation fills, with the parameter table of its module (none for the
// extension modules).
struct Global
{
    // Name of the global, which is also the objectName the module is expected to carry.
    const char *nombre;
    // Reads the global when it is called, not when the entry is built, so one entry stays valid
    // while modules are created, released and created again.
    std::function<QObject *()> modulo;
    // Returns null when the global is empty or the module has no parameter table; the checks on
    // the table are then skipped.
    std::function<TKRMTable *()> parametros;
    const char *tabla;
};

// A template because each global has its own module class. The lambdas capture the global itself
// by reference, so they see a later change of the pointer; a copy would keep the value it had when
// the table was built.
template <class M>
Global Con(const char *nombre, M *&global, const char *tabla)
{
    return {nombre, [&global] { return static_cast<QObject *>(global); },
            [&global] { return global ? global->Parametros : nullptr; }, tabla};
}

// For a module without a parameter table: the table getter gives null whatever the global holds,
// and the empty table name is never queried.
template <class M>
Global Sin(const char *nombre, M *&global)
{
    return {nombre, [&global] { return static_cast<QObject *>(global); }, [] { return nullptr; }, ""};
}

// Built once and shared by the tests, which use its size, 18, as the expected number of modules.
// Its order is not the creation order: MDOdetteExt stands after MDPedidos here but is created
// right after MDOdette, so the order test spells out its own list.
const std::vector<Global> &Globales()
{
    static const std::vector<Global> g = {
        Con("MDCalidad", MDCalidad, "PARACALI"),         Con("MDAlmacen", MDAlmacen, "PARAALMA"),
        Con("MDPrimas", MDPrimas, "PARAPRIM"),           Con("MDOfProveedor", MDOfProveedor, "PARAOPRO"),
        Con("MDCompras", MDCompras, "PARACCOM"),         Con("MDEfectos", MDEfectos, "PARAEFEC"),
        Con("MDContabilidad", MDContabilidad, "PARACONT"), Con("MDProduccion", MDProduccion, "PARAPROD"),
        Con("MDOdette", MDOdette, "PARAODET"),           Con("MDFacturacion", MDFacturacion, "PARAFACT"),
        Con("MDPedidos", MDPedidos, "PARAPEDI"),         Sin("MDOdetteExt", MDOdetteExt),
        Con("MDOfertas", MDOfertas, "PARAOCLI"),         Con("MDFabricacion", MDFabricacion, "PARAFABR"),
        Con("MDPresencia", MDPresencia, "PARAPRES"),     Sin("MDPresenciaExt", MDPresenciaExt),
        Con("MDNominas", MDNominas, "PARANOMI"),         Sin("MDAlmacenExt", MDAlmacenExt),
    };
    return g;
}

// The area modules among the application's children, in the order they were created.
QStringList ModulosDeLaAplicacion()
{
    QStringList nombres;
    // Qt appends a child to its parent's list when the parent is set, so walking the children
    // gives the order of creation. The cast drops children of other kinds.
    for (QObject *o : QCoreApplication::instance()->children())
        if (qobject_cast<TModuloDatosBase *>(o)) nombres << o->objectName();
    return nombres;
}

class ModulosDatosArea : public EmpresaActiva
{
protected:
    // A member with this name hides the query helper of the same name, which therefore has to be
    // called qualified. Returns -1 when the query gives no row at all, so that a failed count
    // can't pass for an empty table.
    int Filas(const QString &tabla)
    {
        const QStringList r = BaseDatosDefiniciones::Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM ") + tabla);
        return r.isEmpty() ? -1 : r.first().toInt();
    }

    // Every module in its global, with its parameter table open on the active company's
    // database, empty unless the module writes its default row when it is created.
    void ComprobarModulosCreados()
    {
        for (const Global &g : Globales()) {
            SCOPED_TRACE(g.nombre);
            QObject *m = g.modulo();
            // Stops before the null pointer is used. An ASSERT returns from this helper only, so
            // the calling test goes on with its own checks.
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->objectName(), QString::fromLatin1(g.nombre));
            EXPECT_EQ(m->parent(), QCoreApplication::instance());
            // A Tag of 0 tells a module created along the normal path from one whose creation
            // handler ran with a null sender, which ends with 1, as the last test shows.
            EXPECT_EQ(m->property("Tag").toInt(), 0);
            if (TKRMTable *p = g.parametros()) {
                EXPECT_EQ(p->objectName(), QStringLiteral("Parametros"));
                EXPECT_TRUE(p->Active());
                EXPECT_TRUE(Existe(nucleo->Database, QString::fromLatin1(g.tabla)));
                const QString tabla = QString::fromLatin1(g.tabla);
                // These two tables hold one row after creation, the other parameter tables none. A
                // module that starts writing a default row has to be added here.
                const bool conFilaPorDefecto = tabla == QLatin1String("PARACCOM") || tabla == QLatin1String("PARAOPRO");
                EXPECT_EQ(Filas(tabla), conFilaPorDefecto ? 1 : 0);
            }
        }
        // The launch form is created together with the modules but stays hidden. It is not in
        // Globales, so it is checked apart.
        ASSERT_NE(fPRODLANZ, nullptr);
        EXPECT_EQ(fPRODLANZ->objectName(), QStringLiteral("fPRODLANZ"));
        EXPECT_FALSE(fPRODLANZ->isVisible());
        EXPECT_FALSE(fPRODLANZ->LanzamientoOrdenSinMensajeProgreso);
    }
};

} // namespace

TEST_F(ModulosDatosArea, CreaCadaModuloEnSuOrdenConSusParametrosAbiertos)
{
    CrearModulosDatosArea(nullptr);
    ComprobarModulosCreados();
    // The EDI module makes its extension module as it is created, so that one comes right
    // after it; the others follow the fixed order.
    EXPECT_EQ(ModulosDeLaAplicacion(),
              (QStringList{"MDCalidad", "MDAlmacen", "MDPrimas", "MDOfProveedor", "MDCompras", "MDEfectos",
                           "MDContabilidad", "MDProduccion", "MDOdette", "MDOdetteExt", "MDFacturacion", "MDPedidos",
                           "MDOfertas", "MDFabricacion", "MDPresencia", "MDPresenciaExt", "MDNominas", "MDAlmacenExt"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();
}

TEST_F(ModulosDatosArea, LaNominaAbreTodasSusTablasConNombreDePropietario)
{
    CrearModulosDatosArea(nullptr);
    ASSERT_NE(MDNominas, nullptr);
    QStringList tablas;
    // Takes the table components that are direct children of the payroll module.
    for (QObject *o : MDNominas->children())
        if (auto *t = qobject_cast<TKRMTable *>(o)) {
            SCOPED_TRACE(t->objectName().toStdString());
            EXPECT_TRUE(t->Active());
            EXPECT_TRUE(t->TableName().startsWith(QLatin1String("dbo.")));
            tablas << t->TableName();
        }
    // Counts components, not distinct tables: two components on one table would count twice. The
    // list below names 17 tables, without the owner prefix that the components carry.
    EXPECT_EQ(tablas.size(), 21);
    for (const char *tabla : {"PARANOMI", "CALENDAR", "PERSONAL", "BAJA", "ANTIGUED", "BASE", "NOMINA", "LNOMINA",
                              "CONCCATE", "CONCOPER", "EPIGRAFE", "CONTRATO", "CONCNOMI", "HCONTRAT", "HBONIFIC",
                              "LBONIFIC", "LTRAMOS"})
        EXPECT_TRUE(Existe(nucleo->Database, QString::fromLatin1(tabla))) << tabla;
}

TEST_F(ModulosDatosArea, CerrarLosFormulariosLiberaLosModulosYVaciaSusGlobales)
{
    CrearModulosDatosArea(nullptr);
    // A QPointer turns null when its object is destroyed, so the test can look at the modules
    // after their release without touching freed memory.
    std::vector<QPointer<QObject>> creados;
    for (const Global &g : Globales()) creados.emplace_back(g.modulo());
    QPointer<TfPRODLANZ> lanzamiento = fPRODLANZ;

    nucleo->CierraFormsAplicacion();

    // Two separate conditions: the object is destroyed and its global is cleared. A global left
    // with its old value would point to freed memory.
    for (size_t i = 0; i < creados.size(); ++i) {
        EXPECT_TRUE(creados[i].isNull()) << Globales()[i].nombre;
        EXPECT_EQ(Globales()[i].modulo(), nullptr) << Globales()[i].nombre;
    }
    EXPECT_TRUE(lanzamiento.isNull());
    EXPECT_EQ(fPRODLANZ, nullptr);
    EXPECT_TRUE(ModulosDeLaAplicacion().isEmpty());
}

TEST_F(ModulosDatosArea, CambioDeEmpresaCreaLosModulosDeNuevoSobreLaOtraBase)
{
    CrearModulosDatosArea(nullptr);
    QPointer<TMDAlmacen> anterior = MDAlmacen;
    // The modules are released before the other company is activated, so that none keeps tables
    // open on the first company's database.
    nucleo->CierraFormsAplicacion();
    ActivarEmpresa(2);
    ASSERT_EQ(nucleo->Database->DatabaseName(), QStringLiteral("EMP2"));

    CrearModulosDatosArea(nullptr);
    EXPECT_TRUE(anterior.isNull());
    ComprobarModulosCreados();
    // The module check passes even if old instances survive beside the new ones; the count of 18
    // rules that out.
    EXPECT_EQ(ModulosDeLaAplicacion().size(), int(Globales().size()));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ModulosDatosArea, CrearOtraVezSinCerrarNoDuplicaModulos)
{
    CrearModulosDatosArea(nullptr);
    QPointer<TMDCalidad> anterior = MDCalidad;
    QPointer<TfPRODLANZ> lanzamiento = fPRODLANZ;
    // The second call has to destroy the earlier modules and launch form itself, since nothing
    // closed them in between.
    CrearModulosDatosArea(nullptr);
    EXPECT_TRUE(anterior.isNull());
    EXPECT_TRUE(lanzamiento.isNull());
    QStringList nombres = ModulosDeLaAplicacion();
    EXPECT_EQ(nombres.size(), int(Globales().size()));
    // The size is compared before and after removing duplicates: 18 names with one repeated and
    // one lacking would pass the first comparison but not the second.
    nombres.removeDuplicates();
    EXPECT_EQ(nombres.size(), int(Globales().size()));
    ComprobarModulosCreados();
}

TEST_F(ModulosDatosArea, SinEmisorElModuloQuedaConTagUno)
{
    TMDPresencia presencia;
    // Set to true beforehand so that the check below proves that the creation handler resets it.
    presencia.CalculoInicializado = true;
    presencia.ModuloDatosCreate(nullptr);
    EXPECT_EQ(presencia.Tag(), 1);
    EXPECT_FALSE(presencia.CalculoInicializado);
    EXPECT_FALSE(presencia.ControlComunicacionesConfigurado);
    EXPECT_TRUE(presencia.Parametros->Active());
    // Not the global's instance: destroying it leaves the global alone.
    EXPECT_EQ(MDPresencia, nullptr);
}
