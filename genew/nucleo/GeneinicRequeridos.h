#pragma once
// The kernel and the general data module as a service needs them: each answers the one set up,
// or raises ENoDisponible naming the service while it is not.
class TfGENEINIC;
class TModuloDatos;

TfGENEINIC &NucleoRequerido(const char *Servicio);
TModuloDatos &ModuloDatosRequerido(const char *Servicio);
