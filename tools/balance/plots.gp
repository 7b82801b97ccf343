# The balance plots. gnuplot -e "dir='CSV_DIR'; before='OLD_CSV_DIR'; out='PNG_DIR'" plots.gp
# Each CSV comes from kg-balance (played_min first); `before` holds the runs on the tables as they
# were before the retuning (docs/balance/before).
set datafile separator ','
set terminal pngcairo size 1100,650 font 'DejaVu Sans,12'
set key bottom right opaque box
set grid
set xlabel 'minutes of play'
set style line 1 lc rgb '#1f77b4' lw 2
set style line 2 lc rgb '#d62728' lw 2
set style line 3 lc rgb '#2ca02c' lw 2
set style line 4 lc rgb '#1f77b4' lw 1 dt 2
set style line 5 lc rgb '#d62728' lw 1 dt 2
set style line 6 lc rgb '#2ca02c' lw 1 dt 2

set output out.'/money.png'
set title 'Money held and income per second (log scale); dashed: the tables before the retuning'
set logscale y
set ylabel 'money / income per second'
set xrange [0:480]
plot dir.'/greedy-samples.csv' skip 1 using 1:3 with lines ls 2 title 'greedy: money', \
     dir.'/greedy-samples.csv' skip 1 using 1:4 with lines ls 2 lw 4 title 'greedy: income/s', \
     dir.'/mixed-samples.csv' skip 1 using 1:4 with lines ls 3 lw 4 title 'mixed: income/s', \
     dir.'/idle-samples.csv' skip 1 using 1:4 with lines ls 1 lw 4 title 'idle: income/s', \
     before.'/greedy-samples.csv' skip 1 using 1:4 with lines ls 5 title 'greedy before: income/s', \
     before.'/idle-samples.csv' skip 1 using 1:4 with lines ls 4 title 'idle before: income/s'

set output out.'/level.png'
set title 'Player level; dashed: before the retuning'
unset logscale y
set ylabel 'level'
plot dir.'/greedy-samples.csv' skip 1 using 1:5 with lines ls 2 title 'greedy', \
     dir.'/mixed-samples.csv' skip 1 using 1:5 with lines ls 3 title 'mixed', \
     dir.'/idle-samples.csv' skip 1 using 1:5 with lines ls 1 title 'idle', \
     before.'/greedy-samples.csv' skip 1 using 1:5 with lines ls 5 title 'greedy before', \
     before.'/idle-samples.csv' skip 1 using 1:5 with lines ls 4 title 'idle before'

set output out.'/payback.png'
set key top left opaque box
set title 'Payback of each purchase the greedy player makes, when he makes it (log scale)'
set logscale y
set ylabel 'minutes of play to earn the price back'
set key bottom right opaque box
plot dir.'/greedy-purchases.csv' skip 1 using 1:(strstrt(strcol(2),'weight')==1 && $5>0 ? $5 : 1/0) with points pt 7 ps 0.6 lc rgb '#d62728' title 'weight', \
     dir.'/greedy-purchases.csv' skip 1 using 1:(strstrt(strcol(2),'speed')==1 && $5>0 ? $5 : 1/0) with points pt 5 ps 0.8 lc rgb '#1f77b4' title 'speed', \
     before.'/greedy-purchases.csv' skip 1 using 1:(strstrt(strcol(2),'speed')==1 && $5>0 ? $5 : 1/0) with points pt 4 ps 0.8 lc rgb '#7f7f7f' title 'speed, before', \
     before.'/greedy-purchases.csv' skip 1 using 1:(strstrt(strcol(2),'weight')==1 && $5>0 ? $5 : 1/0) with points pt 6 ps 0.5 lc rgb '#bbbbbb' title 'weight, before'

set output out.'/sessions.png'
set title 'Thirty minutes a day with the welcome-back collect: money and income per second (log)'
set xlabel 'days since the first start'
set xrange [*:*]
set ylabel 'money / income per second'
plot dir.'/sessions-greedy-samples.csv' skip 1 using ($2/24):3 with lines ls 2 title 'greedy: money', \
     dir.'/sessions-greedy-samples.csv' skip 1 using ($2/24):4 with lines ls 2 lw 4 title 'greedy: income/s', \
     dir.'/sessions-mixed-samples.csv' skip 1 using ($2/24):4 with lines ls 3 lw 4 title 'mixed: income/s', \
     dir.'/sessions-idle-samples.csv' skip 1 using ($2/24):4 with lines ls 1 lw 4 title 'idle: income/s'
