# md and an installer from several instances at once, through COMMAND.COM.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

# Instances that make the same new names in different cases at the same
# moment agree on one directory for each name.
cases=('RaceX\Dir' 'RACEX\DIR' 'racex\dir' 'rACEx\dIR' 'RacEX\diR' 'raCEX\DIr')
for round in 1 2 3 4 5; do
  for name in "${cases[@]}"; do
    "${detach[@]}" "$disk/COMMAND.COM" /C "md c:\\round$round\\$name" >/dev/null 2>&1 </dev/null &
    "${detach[@]}" "$disk/stq/sq" "c:\\round$round\\$name\\game" >/dev/null 2>&1 </dev/null &
  done
  wait
  made=$(cd "$drives/c/round$round" && find . -mindepth 1 -maxdepth 1 | LC_ALL=C sort | tr '\n' ' ')
  check "round $round: one directory of each name (made: $made)" [ "$(find "$drives/c/round$round" -mindepth 1 -maxdepth 2 -type d | wc -l)" -eq 2 ]
  check "round $round: one game directory" [ "$(find "$drives/c/round$round" -mindepth 3 -maxdepth 3 -type d | wc -l)" -eq 1 ]
done

finish
