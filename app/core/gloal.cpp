#include "gloal.h"

std::shared_ptr<gloal> gloal::getInstance()
{
    // Magic statics make the first creation safe even if it ever raced.
    static const std::shared_ptr<gloal> instance(new gloal);
    return instance;
}
