#pragma once
// TModuloDatosBase: the data module of a business area. A data module is a non-visual
// container owned by the application: the kernel frees it with the module windows when the
// company changes (TfGENEINIC::CierraFormsAplicacion). Its Tag tells how it was created: 0
// when its creation handler ran with a sender, 1 when it ran without one (the kernel's
// configuration scales only what has Tag 0).
//
// Each area module derives from it, creates its table components in its constructor with
// CrearTabla and runs its creation steps in its ModuloDatosCreate, most of them through
// CrearModuloEstandar.
#include <QObject>
#include <QString>

#include <functional>

class TKRMTable;

// What the frame needs of the core data module and of the kernel, which lie above it: each
// sets its members when it is created. They read the program's current module and kernel
// (ModuloDatos, fGENEINIC) when called, so they stay set when those go.
struct TEnlacesModuloDatosBase
{
    // While the program has its core data module: opens the table through its
    // AbrirEIniciarTablaOK, leaves the answer in `Abierta` and returns true; false without one.
    std::function<bool(TKRMTable *Tabla, bool &Abierta)> abrirEnModulo;
    // TfGENEINIC::AperturaTablaOK of the program's kernel; false without one.
    std::function<bool(TKRMTable *Tabla)> aperturaKernel;
    // TfGENEINIC::ConfigurarForm of the program's kernel with no options; nothing without one.
    std::function<void(QObject *Modulo)> configurarKernel;
};

// The one set of the frame's links.
TEnlacesModuloDatosBase &EnlacesModuloDatosBase();

class TModuloDatosBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TModuloDatosBase(QObject *Owner = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    // Opens a table of the module (creating it when the database lacks it) in its primary
    // order, without filter or range; false when it cannot be opened. The opening error has
    // then been reported by the kernel.
    static bool AbrirEIniciarTabla(TKRMTable *Tabla);

protected:
    // A keyed table component of the module, named `Nombre`, on the table `NombreTabla` of
    // the company database (the kernel gives it its database when it opens it).
    TKRMTable *CrearTabla(const QString &Nombre, const QString &NombreTabla);

    // The kernel's standard set-up of the module (TfGENEINIC::ConfigurarForm, no options).
    void ConfigurarModulo();

    // The creation steps most area modules share: Tag from the sender, the kernel's standard
    // set-up (TfGENEINIC::ConfigurarForm with no options) and, when given, the parameter
    // table opened; answers whether the parameter table is open.
    bool CrearModuloEstandar(QObject *Sender, TKRMTable *Parametros);

private:
    int m_tag = 0;
};
