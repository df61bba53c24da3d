# The keys of the benches' sessions. Source it.
# shellcheck shell=bash

# The first pass of a 60-year loan: 150000 at 9.5 % with two changes, tax, points, direct costs
# and inflation; the main menu follows.
first_pass_keys() {
  printf '60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r'
  printf '1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
}
