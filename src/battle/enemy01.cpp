/*
 * Takes the shared hit, then dies once no health remains.
 */
#include "battle/enemy01.h"

void Enemy01::TakeDamage() {
    EnemyBase::TakeDamage();
    if (Health <= 0) Dead();
}
