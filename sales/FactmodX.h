#pragma once
// TMDFacturacionExt: the extension data module of sales invoicing: one hook per extensible
// operation of TMDFacturacion. Each extensible operation asks
// TMDFacturacion::MetodoExtImplementado with its own name first; when its name is listed in
// facturacion::MetodosExtImplementados it calls the hook of the same name here with its own
// arguments and returns the hook's answer. No hook is implemented in this system: nothing
// creates the module or writes the list, and every hook gives the neutral answer below.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

#include <array>

class TMDFacturacionExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFacturacionExt(QObject *Owner = nullptr);
    ~TMDFacturacionExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Hooks. Neutral answers: nothing done, 0, true or an empty text.
    void CalculaTotalesAlbaran(int NumeroAlbaran, const QString &Tipo, bool EnMonedaBase,
                               std::array<double, 24> &TotalesAlbaran);
    void CalcularVencimientosFactura(int NumeroFactura);
    void CalcularPesosPackingList(int NumeroAlbaran);
    double RiesgoEnCursoSQL(int CodigoCliente, QString &ListaDocumentos);
    void VerDetalleRiesgoEnCurso(int CodigoCliente);
    QString PostprocesarAlbaran(int NumeroAlbaran, const QString &Opciones);
    QString PostprocesarPacking(int NumeroAlbaran, const QString &Opciones);
    QString AsignarEmbalajeYTransporte(int NumeroAlbaran, const QString &Opciones);
    void ActualizaDatosIntrastat(int NumeroFactura);
};

extern TMDFacturacionExt *MDFacturacionExt;

namespace facturacion {
// The implemented hooks, each name between colons (":CalcularVencimientosFactura:"). Empty in
// this system: nothing writes it; it is cleared when the program ends.
extern QString MetodosExtImplementados;
} // namespace facturacion
