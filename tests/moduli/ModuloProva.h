#pragma once
// The interface of the small module the loader's test loads (tests/moduli/ModuloProva.cpp).
class ModuloProva {
public:
    virtual ~ModuloProva() = default;
    virtual int risposta() const = 0;
};
