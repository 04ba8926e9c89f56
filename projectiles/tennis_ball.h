#pragma once

#include "projectiles/pea_projectile.h"

namespace game {

// The ball the tennis zombie serves: a pea with a spin. It flies straight
// along its row, hits the first enemy on the ground or low in the air, and
// is spent; it spins while it flies and stops spinning once spent. Its owner
// (the server) is set but earns nothing.
class BAI_网球僵尸子弹 : public BAI_豌豆射手子弹 {
    ENGINE_COMPONENT(BAI_网球僵尸子弹, BAI_豌豆射手子弹)

protected:
    void 物理_飞行前(Data_子弹主属性& P) override;
    void 命中_记功(Data_子弹主属性&) override {}
};

}  // namespace game
