#include "game/register_classes.h"

int main() {
    game::registerClasses();
    return 0;
}
